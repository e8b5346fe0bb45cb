#include "core/platform/CQHelperFunc.h"

#include "core/platform/SGFileUtils.h"

namespace engine2d
{

// TODO: sign-guarded decryption joins here with the script host's cipher key and sign.
unsigned char* CQHelperFunc::readFileData(const char* path, const char* mode, size_t* size)
{
    size_t length = 0;
    unsigned char* data =
        SGFileUtils::sharedFileUtils()->getFileData(path, mode != nullptr ? mode : "rb", &length);
    if (data == nullptr || length == 0)
    {
        delete[] data;
        data = nullptr;
        length = 0;
    }
    if (size != nullptr)
    {
        *size = length;
    }
    return data;
}

} // namespace engine2d
