/*
 * Finds the bytes of a configuration table and shares the open sources between streams.
 * openConfigFile asks the file utilities where the entry lies and, if it can be read in place,
 * returns the pak itself; otherwise openTableSource supplies a counted source kept by name. The
 * pak slots and the table map live in one static object, so openConfigPakFiles has to run before
 * tables can be read in place from a pak.
 */
#include "app/config_files.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "package/pak_format.h"

#include <map>

using app::ConfigFile;
using engine2d::SGFileUtils;
using engine2d::SGLogError;

namespace
{

// A table's own source with the number of streams using it.
struct TableSource
{
    std::shared_ptr<ConfigFile> file;
    int useCount = 0;
};

struct ConfigFiles
{
    std::shared_ptr<ConfigFile> bundlePak;
    std::shared_ptr<ConfigFile> writablePak;
    std::map<std::string, TableSource> tables;
};

ConfigFiles& configFiles()
{
    static ConfigFiles files;
    return files;
}

std::shared_ptr<ConfigFile> openResolved(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    return ConfigFile::openPath(SGFileUtils::sharedFileUtils()->fullPathForFilename(name));
}

// The table's own source, opened on first use: the inflated pak entry, else the loose file.
std::shared_ptr<ConfigFile> openTableSource(const std::string& name, bool isCompressedInPak)
{
    ConfigFiles& files = configFiles();
    const auto found = files.tables.find(name);
    if (found != files.tables.end())
    {
        // A table already open is reused under its name, and this use needs its own
        // closeConfigFile.
        ++found->second.useCount;
        return found->second.file;
    }
    std::shared_ptr<ConfigFile> file;
    if (isCompressedInPak)
    {
        const std::string entryName = "cfg/auto/" + name;
        engine2d::ByteBuffer bytes =
            SGFileUtils::sharedFileUtils()->getFileData(entryName.c_str(), "rb");
        if (!bytes.empty())
        {
            file = ConfigFile::fromBytes(std::move(bytes));
        }
    }
    else
    {
        file = openResolved(("res/cfg/auto/" + name).c_str());
    }
    if (file != nullptr)
    {
        // Only a successful open is recorded, so a failed one leaves no count to give back and the
        // next call tries again.
        files.tables.emplace(name, TableSource{file, 1});
    }
    return file;
}

} // namespace

void openConfigPakFiles(const char* bundlePakName, const char* writablePakName)
{
    ConfigFiles& files = configFiles();
    files.bundlePak = openResolved(bundlePakName);
    files.writablePak = openResolved(writablePakName);
}

void closeConfigPakFiles()
{
    ConfigFiles& files = configFiles();
    files.bundlePak.reset();
    files.writablePak.reset();
}

ConfigTableSource openConfigFile(const std::string& name, uint32_t offset)
{
    ConfigFiles& files = configFiles();
    bool isCompressedInPak = false;
    // With both slots empty the lookup is skipped and the table can come only from the map or the
    // loose file.
    if (files.bundlePak != nullptr || files.writablePak != nullptr)
    {
        int32_t entryOffset = 0;
        bool isFromWritable = false;
        const int result = SGFileUtils::sharedFileUtils()->getPackageEntryOffset(
            "cfg/auto/" + name, entryOffset, isFromWritable);
        const std::shared_ptr<ConfigFile>& pak =
            isFromWritable ? files.writablePak : files.bundlePak;
        // An entry whose pak slot is empty falls through to the table's own source. The sign test
        // must come before the cast below, which would turn a negative offset into a huge one.
        if (result == pak::kResultOk && pak != nullptr && entryOffset >= 0)
        {
            // Widening before the addition keeps the sum from wrapping at 32 bits: an entry at
            // 4096 with offset 16 starts at 4112.
            return ConfigTableSource{pak, static_cast<uint64_t>(entryOffset) + offset, false};
        }
        isCompressedInPak = result == pak::kResultCompressed;
    }
    std::shared_ptr<ConfigFile> file = openTableSource(name, isCompressedInPak);
    if (file == nullptr)
    {
        SGLogError("configuration %s: no pak entry and no loose file", name.c_str());
        return ConfigTableSource{};
    }
    return ConfigTableSource{file, offset, true};
}

void closeConfigFile(const std::string& name)
{
    ConfigFiles& files = configFiles();
    const auto found = files.tables.find(name);
    // After two opens the first close leaves a count of 1 and the second erases the entry. Erasing
    // drops only the map's reference; a holder of the shared pointer keeps the source alive.
    if (found != files.tables.end() && --found->second.useCount <= 0)
    {
        files.tables.erase(found);
    }
}

void closeAllConfigFiles()
{
    closeConfigPakFiles();
    // The use counts go with the map, so a closeConfigFile that comes later finds no entry and
    // does nothing.
    configFiles().tables.clear();
}
