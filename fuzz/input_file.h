#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// For loaders that take only a path: the input written to a file of this process, named
// with the given suffix. Its path, or an empty text when it cannot be written.
inline std::string writeInputFile(const char* suffix, const uint8_t* data, size_t size)
{
    const std::string path =
        "/tmp/engine2d-fuzz-" + std::to_string(static_cast<long>(getpid())) + suffix;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return std::string();
    }
    const bool isWritten = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && isWritten ? path : std::string();
}
