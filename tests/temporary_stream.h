// In-process streams for the tests, on temporary files, which every host's C library offers.
#pragma once

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// A new temporary file, opened for reading and writing and removed when closed.
inline std::FILE* temporary_file() {
#ifdef _WIN32
    // Windows' tmpfile makes its file in the root folder of the current drive, which a user may
    // not write and where parallel test processes pick the same names; the user's temporary
    // folder serves instead ("D": removed when closed).
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"lt", 0, name) == 0) {
        return nullptr;
    }
    return _wfopen(name, L"w+bD");
#else
    return std::tmpfile();
#endif
}

// A stream holding `text` and positioned at its start.
inline std::FILE* stream_holding(const std::string& text) {
    std::FILE* stream = temporary_file();
    if (stream != nullptr) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::rewind(stream);
    }
    return stream;
}

// Everything written on `stream` so far, read back from its start.
inline std::string contents_of(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}
