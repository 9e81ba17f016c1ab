# The include rules of the layout.
# bash, grep, sed and git, which every machine running this has.
step layout 20 "the include rules of the layout and the README's list of src/ (tools/check_layout.sh)" ""
step_layout() {
    bash tools/check_layout.sh
}
