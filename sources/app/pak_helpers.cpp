#include "app/pak_helpers.h"

#include "app/config_files.h"
#include "core/file_io/atomic_file.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "package/PackageRun.h"
#include "package/PakFileSystem.h"
#include "package/pak_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using engine2d::SGFileUtils;
using engine2d::SGLogError;
using engine2d::SGLogInfo;
using engine2d::SGLogWarning;

namespace
{

constexpr size_t kCopyChunkBytes = 1024 * 1024;

// Why a file operation failed, from errno: its text, or a general word when errno says nothing.
std::string describeErrno(int error)
{
    return error != 0 ? std::strerror(error) : "the write did not complete";
}

// Copies `from` over `to` through an atomic replacement: on any failure `to` is left as it
// was, and `failure` gives the system's reason.
bool copyFileWhole(const std::string& from, const std::string& to, std::string& failure)
{
    errno = 0;
    std::unique_ptr<pak::PakFile> source = pak::PakFileSystem::standard().open(from, "rb");
    uint64_t length = 0;
    if (source == nullptr || !source->getLength(length))
    {
        failure = "reading it failed: " + describeErrno(errno);
        return false;
    }
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(length, kCopyChunkBytes)));
    std::string readFailure;
    const auto copyChunks = [&](engine2d::WritableFile& target)
    {
        for (uint64_t left = length; left > 0;)
        {
            const size_t size = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
            errno = 0;
            if (!source->read(chunk.data(), size))
            {
                readFailure = "reading it failed: " + describeErrno(errno);
                return false;
            }
            if (!target.write(chunk.data(), size))
            {
                return false;
            }
            left -= size;
        }
        return true;
    };
    errno = 0;
    if (!engine2d::replaceFileAtomically(engine2d::ReplacingFileSystem::standard(), to,
                                         copyChunks))
    {
        const int error = errno;
        failure = !readFailure.empty() ? readFailure : describeErrno(error);
        return false;
    }
    return true;
}

// Beside the writable game pak, names an entry a read found damaged; the next start acts on it.
const char* const kDamagedEntriesNoteSuffix = ".damaged-entries";

// Why the pak at `path` must be moved aside, or empty when it reads. An entry a read found
// damaged (the note beside the pak) is checked again with every compressed entry, so a note
// whose entry a merge has since replaced keeps the pak.
std::string findDamage(const std::string& path, bool isEntryNoted, int& result)
{
    PackageRun probe(path);
    result = probe.open();
    if (result != pak::kResultOk)
    {
        return probe.describeOpenFailure(result);
    }
    std::string damagedName;
    if (isEntryNoted)
    {
        result = probe.checkCompressedEntries(damagedName);
    }
    probe.close();
    if (result == pak::kResultInflateFailed)
    {
        return "its entry " + damagedName + " does not inflate to its recorded size";
    }
    if (result != pak::kResultOk)
    {
        return "reading its entry " + damagedName + " failed";
    }
    return std::string();
}

// A writable game pak that does not open, whatever the cause, would serve nothing and fail
// every later update; one with an entry that does not inflate serves the bundle's older copy of
// it. Either is kept aside under a free name ("game.pak.damaged", then "game.pak.damaged.1",
// ...) so the caller seeds a new one as at a first start. The damaged-entries note goes once
// acted on, and stays while the pak it names cannot be moved aside.
void moveDamagedPakAside(const std::string& path)
{
    const std::string note = path + kDamagedEntriesNoteSuffix;
    std::error_code error;
    const bool isEntryNoted = std::filesystem::exists(note, error);
    int result = pak::kResultOk;
    const std::string damage = findDamage(path, isEntryNoted, result);
    if (damage.empty())
    {
        std::filesystem::remove(note, error);
        return;
    }
    std::string aside = path + ".damaged";
    for (int n = 1; std::filesystem::exists(aside, error); ++n)
    {
        aside = path + ".damaged." + std::to_string(n);
    }
    if (!pak::PakFileSystem::standard().rename(path, aside))
    {
        SGLogError("openLauncherPak: %s is damaged (%s, code %d) and cannot be moved aside",
                    path.c_str(), damage.c_str(), result);
        return;
    }
    std::filesystem::remove(note, error);
    SGLogWarning("openLauncherPak: %s is damaged (%s, code %d); moved to %s and seeded again "
                "from the bundle",
                path.c_str(), damage.c_str(), result, aside.c_str());
}

// The paks the start-up functions mounted, to mount them again after a merge into one.
struct MountedPaks
{
    std::string bundlePak;
    std::string writablePak;
    bool hasConfigSources = false;
};

MountedPaks& mountedPaks()
{
    static MountedPaks paks;
    return paks;
}

std::string& seedingFailure()
{
    static std::string failure;
    return failure;
}

void mountAndRecord(const std::string& bundlePak, const std::string& writablePak,
                    bool hasConfigSources)
{
    SGFileUtils::sharedFileUtils()->mountPackages(bundlePak.c_str(), writablePak.c_str());
    mountedPaks() = MountedPaks{bundlePak, writablePak, hasConfigSources};
}

bool isSameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    return !first.empty() && !second.empty() && std::filesystem::equivalent(first, second, error);
}

// The mounted reader keeps the index it read at mount time and a handle on the file the merge
// replaced: only mounting again shows the merged contents.
void remountWhenMerged(const std::string& targetPath)
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const MountedPaks paks = mountedPaks();
    int32_t offset = 0;
    bool isFromWritable = false;
    const bool isAnyPakMounted = fileUtils->getPackageEntryOffset("", offset, isFromWritable) != -1;
    if (!isAnyPakMounted ||
        (!isSameFile(targetPath, paks.writablePak) && !isSameFile(targetPath, paks.bundlePak)))
    {
        return;
    }
    SGLogInfo("mergeDataPak: %s is mounted; mounting the paks again", targetPath.c_str());
    fileUtils->unmountPackages();
    mountAndRecord(paks.bundlePak, paks.writablePak, paks.hasConfigSources);
    if (paks.hasConfigSources)
    {
        openConfigPakFiles(paks.bundlePak.c_str(), paks.writablePak.c_str());
    }
}

} // namespace

namespace app
{

void resetPakStartState()
{
    mountedPaks() = MountedPaks{};
    seedingFailure().clear();
}

void noteDamagedGamePakEntry(const std::string& pakPath, const std::string& entryName)
{
    const std::string gamePak = writableFilePath("game.pak");
    const std::string note = gamePak + kDamagedEntriesNoteSuffix;
    std::error_code error;
    // The first damaged entry is enough to move the pak aside; later ones add nothing.
    if (!isSameFile(pakPath, gamePak) || std::filesystem::exists(note, error))
    {
        return;
    }
    const std::string text = entryName + "\n";
    errno = 0;
    if (!pak::PakFileSystem::standard().replaceFile(note, text.data(), text.size()))
    {
        SGLogError("pak %s: entry %s is damaged, and writing the note %s failed: %s",
                    pakPath.c_str(), entryName.c_str(), note.c_str(), describeErrno(errno).c_str());
        return;
    }
    SGLogWarning("pak %s: entry %s is damaged; noted in %s, so the next start moves the pak "
                "aside and seeds it again",
                pakPath.c_str(), entryName.c_str(), note.c_str());
}

const std::string& getSeedingFailure()
{
    return seedingFailure();
}

std::string bundleFilePath(const std::string& name)
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    return fileUtils->pathOnDisk(fileUtils->fullPathForFilename(name));
}

std::string writableFilePath(const std::string& name)
{
    const std::string folder = SGFileUtils::sharedFileUtils()->getWritablePath();
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
    {
        return folder + name;
    }
    return folder + "/" + name;
}

} // namespace app

bool openLauncherPak()
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const std::string launcherPak = app::writableFilePath("launcher.pak");
    const std::string gamePak = app::writableFilePath("game.pak");
    // Nothing to promote is the usual case; the result does not matter.
    fileUtils->renameFile(app::writableFilePath("launcher.pak.new"), launcherPak);

    if (fileUtils->isFileExist(gamePak))
    {
        moveDamagedPakAside(gamePak);
    }
    seedingFailure().clear();
    if (!fileUtils->isFileExist(gamePak))
    {
        const std::string shadow = app::bundleFilePath("shadow.dat");
        std::string failure;
        if (fileUtils->isFileExist(shadow) && !copyFileWhole(shadow, gamePak, failure))
        {
            // Only the folder sync after the rename can fail with the seed in place: it is
            // whole, just not yet known to survive a power loss.
            if (!fileUtils->isFileExist(gamePak))
            {
                seedingFailure() = "cannot seed " + gamePak + " from " + shadow + ": " + failure;
                SGLogError("openLauncherPak: %s", seedingFailure().c_str());
                return false;
            }
            SGLogWarning("openLauncherPak: %s is seeded, but syncing its folder failed: %s",
                        gamePak.c_str(), failure.c_str());
        }
    }
    mountAndRecord(app::bundleFilePath("launcher_app.pak"), launcherPak, false);
    return true;
}

void openGamePak()
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    fileUtils->unmountPackages();
    const std::string bundlePak = app::bundleFilePath("game_app.pak");
    const std::string gamePak = app::writableFilePath("game.pak");
    mountAndRecord(bundlePak, gamePak, true);
    openConfigPakFiles(bundlePak.c_str(), gamePak.c_str());
}

int mergeDataPak(const std::string& targetName, const std::string& diffName,
                 const std::string& expectedSha256)
{
    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    const std::string targetPath = fileUtils->writablePathFor(targetName);
    const std::string diffPath = fileUtils->writablePathFor(diffName);
    // The writable folder's own state, which a diff's loose file must never replace: the game
    // pak and its damaged-entries note, the lock the launch holds, the kit settings and the
    // payment's pending orders.
    static const std::vector<std::string> kStateFiles = {
        "game.pak", std::string("game.pak") + kDamagedEntriesNoteSuffix, "instance.lock",
        "kit_settings.json", "platformkit-pending-orders.json"};
    const int result =
        pak::mergeDiffIntoPackage(targetPath, diffPath, app::writableFilePath(""), expectedSha256,
                                  pak::PakFileSystem::standard(), kStateFiles);
    remountWhenMerged(targetPath);
    return result;
}
