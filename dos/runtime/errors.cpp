// errno and strerror: the reasons the program names, with the C library's errno numbering
// (whose header it is compiled with) and its texts.
#include <cerrno>
#include <cstring>

namespace {

int error_number = 0;

struct reason {
    int number;
    const char* text;
};

constexpr reason reasons[] = {
    {ENOENT, "No such file or directory"},
    {EIO, "Input/output error"},
    {EBADF, "Bad file descriptor"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EINVAL, "Invalid argument"},
    {EMFILE, "Too many open files"},
    {ENOSPC, "No space left on device"},
    {ERANGE, "Numerical result out of range"},
};

}  // namespace

extern "C" {

int* __errno_location() noexcept {
    return &error_number;
}

char* strerror(int number) noexcept {
    for (const reason& r : reasons) {
        if (r.number == number) {
            return const_cast<char*>(r.text);
        }
    }
    static char unknown[] = "Unknown error";
    return unknown;
}

}  // extern "C"
