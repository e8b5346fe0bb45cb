#include "app/config_files.h"

#include "core/platform/SGFileUtils.h"
#include "core/platform/SGLog.h"
#include "package/pak_format.h"

#include <map>
#include <memory>
#include <sys/types.h>

using engine2d::SGFileUtils;
using engine2d::SGLogFormat;

namespace
{

// A table's own handle: a loose file, or a memory stream over the inflated entry.
struct TableFile
{
    FILE* file = nullptr;
    int useCount = 0;
    std::unique_ptr<unsigned char[]> inflated;
};

struct ConfigFiles
{
    FILE* bundlePak = nullptr;
    FILE* writablePak = nullptr;
    std::map<std::string, TableFile> tables;
};

ConfigFiles& configFiles()
{
    static ConfigFiles files;
    return files;
}

void closeHandle(FILE*& file)
{
    if (file != nullptr)
    {
        std::fclose(file);
        file = nullptr;
    }
}

FILE* openResolved(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(name);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        SGLogFormat("configuration: cannot open %s", path.c_str());
    }
    return file;
}

bool seekTo(FILE* file, uint64_t offset)
{
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// The table's own handle, opened on first use: the inflated pak entry, else the loose file.
FILE* openTableFile(const std::string& name, bool isCompressedInPak)
{
    ConfigFiles& files = configFiles();
    const auto found = files.tables.find(name);
    if (found != files.tables.end())
    {
        ++found->second.useCount;
        return found->second.file;
    }
    TableFile table;
    if (isCompressedInPak)
    {
        size_t size = 0;
        const std::string entryName = "cfg/auto/" + name;
        table.inflated.reset(
            SGFileUtils::sharedFileUtils()->getFileData(entryName.c_str(), "rb", &size));
        if (table.inflated != nullptr)
        {
            table.file = fmemopen(table.inflated.get(), size, "rb");
        }
    }
    else
    {
        table.file = openResolved(("res/cfg/auto/" + name).c_str());
    }
    if (table.file == nullptr)
    {
        return nullptr;
    }
    table.useCount = 1;
    return files.tables.emplace(name, std::move(table)).first->second.file;
}

} // namespace

void openConfigPakFiles(const char* bundlePakName, const char* writablePakName)
{
    closeConfigPakFiles();
    ConfigFiles& files = configFiles();
    files.bundlePak = openResolved(bundlePakName);
    files.writablePak = openResolved(writablePakName);
}

void closeConfigPakFiles()
{
    ConfigFiles& files = configFiles();
    closeHandle(files.bundlePak);
    closeHandle(files.writablePak);
}

FILE* openConfigFile(const std::string& name, uint32_t offset)
{
    ConfigFiles& files = configFiles();
    bool isCompressedInPak = false;
    if (files.bundlePak != nullptr || files.writablePak != nullptr)
    {
        int32_t entryOffset = 0;
        bool isFromWritable = false;
        const int result = SGFileUtils::sharedFileUtils()->getPackageEntryOffset(
            "cfg/auto/" + name, entryOffset, isFromWritable);
        FILE* pakFile = isFromWritable ? files.writablePak : files.bundlePak;
        if (result == pak::kResultOk && pakFile != nullptr)
        {
            if (!seekTo(pakFile, static_cast<uint64_t>(entryOffset) + offset))
            {
                SGLogFormat("configuration %s: cannot seek to %d + %u", name.c_str(), entryOffset,
                            offset);
                return nullptr;
            }
            return pakFile;
        }
        isCompressedInPak = result == pak::kResultCompressed;
    }
    FILE* file = openTableFile(name, isCompressedInPak);
    if (file == nullptr)
    {
        SGLogFormat("configuration %s: no pak entry and no loose file", name.c_str());
        return nullptr;
    }
    if (!seekTo(file, offset))
    {
        SGLogFormat("configuration %s: cannot seek to %u", name.c_str(), offset);
    }
    return file;
}

void closeConfigFile(const std::string& name)
{
    ConfigFiles& files = configFiles();
    const auto found = files.tables.find(name);
    if (found == files.tables.end() || --found->second.useCount > 0)
    {
        return;
    }
    std::fclose(found->second.file);
    files.tables.erase(found);
}

void closeAllConfigFiles()
{
    ConfigFiles& files = configFiles();
    closeConfigPakFiles();
    for (auto& [name, table] : files.tables)
    {
        std::fclose(table.file);
    }
    files.tables.clear();
}
