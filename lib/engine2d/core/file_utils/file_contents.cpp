// The base and support functions that read or write whole files. They need the file
// utilities, which sit above the base layer, so they are compiled with them; their
// declarations stay with their classes.

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/CQHelperFunc.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/support/container_file.h"

#include <memory>

namespace engine2d
{

SGString* SGString::createWithContentsOfFile(const std::string& path)
{
    const ByteBuffer data = SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
    return !data.empty() ? createFromBytes(data.data(), data.size()) : nullptr;
}

SGArray* SGArray::createWithContentsOfFileThreadSafe(const std::string& path)
{
    return SGFileUtils::sharedFileUtils()->createArrayFromFile(path);
}

SGArray* SGArray::createWithContentsOfFile(const std::string& path)
{
    SGArray* array = createWithContentsOfFileThreadSafe(path);
    if (array != nullptr)
    {
        array->autorelease();
    }
    return array;
}

SGDictionary* SGDictionary::createWithContentsOfFileThreadSafe(const std::string& path)
{
    return SGFileUtils::sharedFileUtils()->createDictionaryFromFile(path);
}

SGDictionary* SGDictionary::createWithContentsOfFile(const std::string& path)
{
    SGDictionary* dictionary = createWithContentsOfFileThreadSafe(path);
    if (dictionary != nullptr)
    {
        dictionary->autorelease();
    }
    return dictionary;
}

bool SGDictionary::writeToFile(const std::string& path)
{
    return SGFileUtils::sharedFileUtils()->writeDictionaryToFile(this, path);
}

ByteBuffer inflateContainerFile(const char* path)
{
    ByteBuffer data = CQHelperFunc::readFileData(path, "rb");
    // The buffer read is ours, so a scrambled body is unscrambled where it lies.
    return !data.empty() ? inflateContainerInPlace(data.data(), data.size()) : ByteBuffer();
}

} // namespace engine2d
