/*
 * Reads a whole file through the shared file utilities and lets an installed decoder rewrite the
 * bytes in place. An empty read returns before the decoder, so the decoder always gets at least
 * one byte.
 */
#include "core/file_utils/CQHelperFunc.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{

CQHelperFunc::SignedDataDecoder signedDataDecoder = nullptr;

} // namespace

ByteBuffer CQHelperFunc::readFileData(const char* path, const char* mode, const char* failureReader)
{
    ByteBuffer data =
        SGFileUtils::sharedFileUtils()->getFileData(path, mode != nullptr ? mode : "rb");
    if (data.empty())
    {
        if (failureReader != nullptr && path != nullptr)
        {
            SGLogLoadFailure(failureReader, path,
                             SGFileUtils::sharedFileUtils()->describeReadFailure(path));
        }
        return data;
    }
    // A decoder that returns true with bytes left has succeeded; true with an empty buffer is the
    // failure logged here.
    if (signedDataDecoder != nullptr && signedDataDecoder(data) && data.empty())
    {
        SGLogLoadFailure(failureReader != nullptr ? failureReader : "readFileData", path,
                         "begins with the sign but does not decrypt");
    }
    return data;
}

void CQHelperFunc::setSignedDataDecoder(SignedDataDecoder decoder)
{
    signedDataDecoder = decoder;
}

} // namespace engine2d
