// In-process streams for the tests, on temporary files, which every host's C library offers.
#pragma once

#include <cstdio>
#include <string>

// A stream opened for reading and writing, holding `text` and positioned at its start.
inline std::FILE* stream_holding(const std::string& text) {
    std::FILE* stream = std::tmpfile();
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
