#include "package/apply_package_diff.h"

#include "core/log/SGLog.h"
#include "package/loose_files.h"
#include "package/pak_format.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

using engine2d::SGLogError;

namespace
{

// Reads an addition's payload, inflated when compressed; `placed` becomes the entry as it is
// stored: uncompressed, with room for at least the inflated size. Returns a result code.
int loadAddition(PackageDiff& diff, const FileHeader& addition, FileHeader& placed,
                 FileData& payload)
{
    placed = addition;
    const int result = diff.readPayload(addition, payload);
    if (result != pak::kResultOk)
    {
        SGLogError("pak diff %s: reading addition %s failed with code %d", diff.getPath().c_str(),
                    addition.name.c_str(), result);
        return result;
    }
    if (!addition.isCompressed)
    {
        return pak::kResultOk;
    }
    FileData inflated;
    if (!pak::inflatePayload(addition.name, payload, addition.originalSize, inflated))
    {
        return pak::kResultInflateFailed;
    }
    payload = std::move(inflated);
    placed.isCompressed = false;
    placed.storedSize = addition.originalSize;
    placed.allocatedSize = std::max(addition.allocatedSize, addition.originalSize);
    return pak::kResultOk;
}

std::filesystem::path normalPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

// Whether a loose name is safe and lands on none of the files the merge or the folder's owner
// keep there: a loose file over the pak would undo the commit just made, one over a lock or a
// settings file would lose it.
bool hasAllowedLooseNames(const std::string& looseFolder, const PackageUpdate& update,
                          const PackageDiff& diff, const std::vector<std::string>& reservedNames)
{
    std::vector<std::filesystem::path> reserved = {normalPath(update.getPath()),
                                                   normalPath(update.getStagingPath())};
    for (const std::string& name : reservedNames)
    {
        reserved.push_back(normalPath(looseFolder + name));
    }
    for (const std::vector<FileHeader>* entries : {&diff.getDeletions(), &diff.getAdditions()})
    {
        for (const FileHeader& entry : *entries)
        {
            if (entry.isInPackage)
            {
                continue;
            }
            if (!pak::isSafeLooseName(entry.name))
            {
                SGLogError("pak diff %s: loose entry '%s' is empty, absolute, ends in '/', has "
                            "a '..' component or a zero byte; nothing applied",
                            diff.getPath().c_str(), entry.name.c_str());
                return false;
            }
            const std::filesystem::path path = normalPath(looseFolder + entry.name);
            if (std::find(reserved.begin(), reserved.end(), path) != reserved.end())
            {
                SGLogError("pak diff %s: loose entry '%s' names %s, a file the merge or the "
                            "folder keeps for itself; nothing applied",
                            diff.getPath().c_str(), entry.name.c_str(), path.c_str());
                return false;
            }
        }
    }
    return true;
}

int applyToPackage(PackageUpdate& update, PackageDiff& diff)
{
    int result = update.begin();
    if (result != pak::kResultOk)
    {
        return result;
    }
    for (const FileHeader& deletion : diff.getDeletions())
    {
        if (deletion.isInPackage)
        {
            update.freeFile(deletion.name);
        }
    }
    // Every outgrown entry is freed before anything is stored, so its space serves all
    // additions. A compressed addition is measured by the size it lands with.
    for (const FileHeader& addition : diff.getAdditions())
    {
        FileHeader landed = addition;
        landed.storedSize = addition.isCompressed ? addition.originalSize : addition.storedSize;
        if (addition.isInPackage && update.isOutgrown(landed))
        {
            update.freeFile(addition.name);
        }
    }
    for (const FileHeader& addition : diff.getAdditions())
    {
        if (!addition.isInPackage)
        {
            continue;
        }
        FileHeader placed;
        FileData payload;
        result = loadAddition(diff, addition, placed, payload);
        if (result == pak::kResultOk)
        {
            result = update.putFile(placed, payload);
        }
        if (result != pak::kResultOk)
        {
            return result;
        }
    }
    return update.commit();
}

bool applyLooseFiles(const std::string& looseFolder, PackageUpdate& update, PackageDiff& diff)
{
    pak::PakFileSystem& fileSystem = update.getFileSystem();
    for (const FileHeader& deletion : diff.getDeletions())
    {
        if (!deletion.isInPackage && !removeLooseFile(looseFolder, deletion, fileSystem))
        {
            return false;
        }
    }
    for (const FileHeader& addition : diff.getAdditions())
    {
        if (addition.isInPackage)
        {
            continue;
        }
        FileHeader placed;
        FileData payload;
        if (loadAddition(diff, addition, placed, payload) != pak::kResultOk ||
            !writeLooseFile(looseFolder, placed, payload, fileSystem))
        {
            return false;
        }
    }
    return true;
}

} // namespace

int applyPackageDiff(const std::string& looseFolder, PackageUpdate& update, PackageDiff& diff,
                     const std::string& expectedSha256,
                     const std::vector<std::string>& reservedLooseNames)
{
    if (!expectedSha256.empty() && !diff.matchesSha256(expectedSha256))
    {
        return 0;
    }
    if (!hasAllowedLooseNames(looseFolder, update, diff, reservedLooseNames))
    {
        return 0;
    }
    const int result = applyToPackage(update, diff);
    // A commit whose only failure is the folder sync after the rename has put the diff in:
    // the loose files follow as after any commit, and close tries the sync again.
    if (result != pak::kResultOk && !update.hasUnsyncedCommit())
    {
        SGLogError("pak %s: applying the diff %s failed with code %d; the pak is unchanged",
                    update.getPath().c_str(), diff.getPath().c_str(), result);
        return 0;
    }
    // Loose files follow the commit: a failure before it has then changed nothing.
    if (!applyLooseFiles(looseFolder, update, diff))
    {
        SGLogError("pak %s: the diff %s is applied to the pak but not all its loose files",
                    update.getPath().c_str(), diff.getPath().c_str());
        return 0;
    }
    return 1;
}

namespace pak
{

int mergeDiffIntoPackage(const std::string& targetPath, const std::string& diffPath,
                         const std::string& looseFolder, const std::string& expectedSha256,
                         PakFileSystem& fileSystem,
                         const std::vector<std::string>& reservedLooseNames)
{
    // The target first, the diff after: a missing target becomes the empty pak whatever the
    // diff, and a target that cannot be had is reported as such even when the diff is missing
    // too. The digest is still checked before the diff touches the pak or the loose files.
    if (!fileSystem.exists(targetPath) && !createEmptyPackage(targetPath, fileSystem))
    {
        return kMergeTargetFailed;
    }
    PackageUpdate update(targetPath, fileSystem);
    const int updateResult = update.open();
    if (updateResult != kResultOk)
    {
        engine2d::SGLogLoadFailure("pak", targetPath, update.describeOpenFailure(updateResult));
        return kMergeTargetFailed;
    }
    PackageDiff diff(diffPath, fileSystem);
    const int diffResult = diff.open();
    if (diffResult != kResultOk)
    {
        engine2d::SGLogLoadFailure("pak diff", diffPath, diff.describeOpenFailure(diffResult));
        return kMergeDiffFailed;
    }
    if (!expectedSha256.empty() && !diff.matchesSha256(expectedSha256))
    {
        return kMergeDiffFailed;
    }
    const bool isApplied = applyPackageDiff(looseFolder, update, diff, "", reservedLooseNames) == 1;
    int result = isApplied ? kMergeDone : kMergeFailed;
    const int closeResult = update.close();
    if (closeResult != kResultOk && result == kMergeDone)
    {
        SGLogError("pak %s: the diff %s is in, but closing the pak failed with code %d",
                    targetPath.c_str(), diffPath.c_str(), closeResult);
        result = kMergeCloseTargetFailed;
    }
    if (diff.close() != kResultOk && result == kMergeDone)
    {
        result = kMergeCloseDiffFailed;
    }
    return result;
}

} // namespace pak
