// Reads arbitrary bytes as the user-default files: the text before the first zero byte is the
// older "UserDefault.xml", the rest (when there is a zero byte) the "UserDefault.plist" store.
// Reads keys of every kind, which moves values out of the older file, then writes one back.
#include "core/file_utils/SGFileUtils.h"
#include "core/user_default/SGUserDefault.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// A folder of its own for this process, made once, used as both writable and cache folder and
// removed at a normal exit. In shared memory where there is some: every write of the store is synced.
char g_folder[] = "/dev/shm/engine2d-fuzz-defaults-XXXXXX";

void removeFolder()
{
    rmdir(g_folder);
}

const std::string& folder()
{
    static const std::string path = []
    {
        const char* made = mkdtemp(g_folder);
        if (made == nullptr)
        {
            std::snprintf(g_folder, sizeof(g_folder), "/tmp/engine2d-fuzz-defaults-XXXXXX");
            made = mkdtemp(g_folder);
        }
        if (made == nullptr)
        {
            return std::string();
        }
        std::atexit(removeFolder);
        return std::string(made) + "/";
    }();
    return path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using engine2d::SGUserDefault;
    if (folder().empty())
    {
        return 0;
    }
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    files->setWritablePath(folder().c_str());
    files->setCachePath(folder().c_str());
    const std::string legacyPath = folder() + "UserDefault.xml";
    const std::string storePath = folder() + "UserDefault.plist";
    size_t split = 0;
    while (split < size && data[split] != 0)
    {
        ++split;
    }
    writeFile(legacyPath, data, split);
    std::remove(storePath.c_str());
    if (split < size)
    {
        writeFile(storePath, data + split + 1, size - split - 1);
    }

    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    for (const char* key : {"a", "b", "c", "key", "name", ""})
    {
        defaults->getBoolForKey(key);
        defaults->getIntegerForKey(key);
        defaults->getFloatForKey(key);
        defaults->getDoubleForKey(key);
        defaults->getStringForKey(key);
    }
    defaults->setStringForKey("a", "value");
    defaults->flush();
    SGUserDefault::purgeSharedUserDefault();
    std::remove(legacyPath.c_str());
    std::remove(storePath.c_str());
    return 0;
}
