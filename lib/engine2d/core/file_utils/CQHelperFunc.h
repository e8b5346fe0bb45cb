#pragma once

#include "core/file_io/ByteBuffer.h"

namespace engine2d
{

// The engine's reader of whole files that may be stored encrypted.
class CQHelperFunc
{
public:
    // Looks at data just read: returns false to keep it as read, or true when it decoded the
    // data in place, leaving the bytes to hand out (empty when the data cannot be decoded).
    using SignedDataDecoder = bool (*)(ByteBuffer& data);

    // Reads the whole file through the shared file utilities' getFileData (mounted paks first,
    // then the disk), opened with mode (such as "rb"), and passes it through the decoder when
    // one is installed. Empty when the file cannot be read or decoded, or is empty. Data that
    // does not decode is logged as a load failure of failureReader (or "readFileData"); a file
    // that cannot be read is logged only when failureReader names the reader, once per path
    // and cause.
    static ByteBuffer readFileData(const char* path, const char* mode,
                                   const char* failureReader = nullptr);

    // The script host installs its sign check here (null removes it), so the engine core
    // does not depend on it. Main thread only.
    static void setSignedDataDecoder(SignedDataDecoder decoder);
};

} // namespace engine2d
