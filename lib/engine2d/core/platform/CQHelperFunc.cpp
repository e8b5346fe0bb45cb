/*
 * Loads a whole file into a heap buffer and lets an installed decoder replace the bytes before the
 * caller gets them. A unique_ptr holds the buffer until the final release, so the early returns
 * free it. The decoder is one pointer shared by all callers, and installing one affects later
 * reads only.
 */
#include "core/platform/CQHelperFunc.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"

#include <cstring>
#include <memory>

namespace engine2d
{

namespace
{

CQHelperFunc::SignedDataDecoder signedDataDecoder = nullptr;

} // namespace

unsigned char* CQHelperFunc::readFileData(const char* path, const char* mode, size_t* size,
                                          const char* failureReader)
{
    // Cleared before the read, so both failure returns leave 0 behind.
    if (size != nullptr)
    {
        *size = 0;
    }
    size_t length = 0;
    std::unique_ptr<unsigned char[]> data(
        SGFileUtils::sharedFileUtils()->getFileData(path, mode != nullptr ? mode : "rb", &length));
    if (!data || length == 0)
    {
        if (failureReader != nullptr && path != nullptr)
        {
            SGLogLoadFailure(failureReader, path,
                             SGFileUtils::sharedFileUtils()->describeReadFailure(path));
        }
        return nullptr;
    }
    std::vector<unsigned char> decoded;
    // When the decoder returns false the original buffer is kept, whatever was put in decoded.
    if (signedDataDecoder != nullptr && signedDataDecoder(data.get(), length, decoded))
    {
        if (decoded.empty())
        {
            SGLogLoadFailure(failureReader != nullptr ? failureReader : "readFileData", path,
                             "begins with the sign but does not decrypt");
            return nullptr;
        }
        length = decoded.size();
        // A vector cannot give up its storage, so the bytes are copied into a new[] array; reset
        // frees the one read from the file.
        data.reset(new unsigned char[length]);
        std::memcpy(data.get(), decoded.data(), length);
    }
    if (size != nullptr)
    {
        *size = length;
    }
    return data.release();
}

void CQHelperFunc::setSignedDataDecoder(SignedDataDecoder decoder)
{
    signedDataDecoder = decoder;
}

} // namespace engine2d
