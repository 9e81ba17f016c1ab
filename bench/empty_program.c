/* empty_program: a C program that does nothing, built as plain_loan is, as the floor of the
 * startup benchmark: what the loader and the C library's start and exit take before any work of
 * a program's own. Not installed. */
int main(void) {
    return 0;
}
