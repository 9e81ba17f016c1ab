# The include rules of the layout.
step_layout() {
    bash tools/check_layout.sh
}
