#pragma once

#include <cstddef>

namespace engine2d
{

// The engine's reader of whole files.
class CQHelperFunc
{
public:
    // Reads the whole file through the shared file utilities' getFileData (mounted paks first,
    // then the disk), opened with mode (such as "rb"). Returns a new[] buffer that the caller
    // deletes with delete[] and writes its length to size (when given). Returns null, with
    // size 0, when the file cannot be read or is empty.
    static unsigned char* readFileData(const char* path, const char* mode, size_t* size);
};

} // namespace engine2d
