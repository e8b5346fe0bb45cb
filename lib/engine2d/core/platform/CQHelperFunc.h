#pragma once

#include <cstddef>
#include <vector>

namespace engine2d
{

// The engine's reader of whole files that may be stored encrypted.
class CQHelperFunc
{
public:
    // Looks at data just read: returns false to keep it as read, or true when it took the
    // data over, with the bytes to hand out in out (empty when the data cannot be decoded).
    using SignedDataDecoder = bool (*)(const unsigned char* data, size_t length,
                                       std::vector<unsigned char>& out);

    // Reads the whole file through the shared file utilities' getFileData (mounted paks first,
    // then the disk), opened with mode (such as "rb"), and passes it through the decoder when
    // one is installed. Returns a new[] buffer that the caller deletes with delete[] and
    // writes its length to size (when given). Returns null, with size 0, when the file cannot
    // be read or decoded, or is empty. Data that does not decode is logged as a load failure
    // of failureReader (or "readFileData"); a file that cannot be read is logged only when
    // failureReader names the reader, once per path and cause.
    static unsigned char* readFileData(const char* path, const char* mode, size_t* size,
                                       const char* failureReader = nullptr);

    // The script host installs its sign check here (null removes it), so the engine core
    // does not depend on it. Main thread only.
    static void setSignedDataDecoder(SignedDataDecoder decoder);
};

} // namespace engine2d
