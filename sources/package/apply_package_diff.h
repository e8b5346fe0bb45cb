#pragma once

#include "package/PackageDiff.h"
#include "package/PackageUpdate.h"
#include "package/PakFileSystem.h"

#include <string>
#include <vector>

// Applies an open diff to an open pak: deletions, then additions smallest first (inflated, so
// payloads always land uncompressed), then commit; loose entries go under `looseFolder`
// (ending in "/") once the pak is committed. Returns 1 on success, 0 on any failure (logged).
// A commit whose folder sync alone failed has put the diff in: the loose files follow and the
// result is 1, with update.hasUnsyncedCommit() telling that durability is unconfirmed.
//
// Before anything is written the diff's SHA-256 is checked against `expectedSha256` when one
// is given (64 hex digits), and every loose name must be safe (see isSafeLooseName) and name
// neither the pak being updated, its staging file, nor any of `reservedLooseNames` (files of
// the loose folder's own, such as its lock). A failure before commit leaves the pak and the
// loose files as they were.
int applyPackageDiff(const std::string& looseFolder, PackageUpdate& update, PackageDiff& diff,
                     const std::string& expectedSha256 = std::string(),
                     const std::vector<std::string>& reservedLooseNames = {});

namespace pak
{

// Results of mergeDiffIntoPackage, as the script function that merges downloads reports them.
constexpr int kMergeTargetFailed = 1;      // the target cannot be created or opened
// Closing the target failed, or its folder could not be synced after the merge: the diff is
// in, so it is not to be applied again.
constexpr int kMergeCloseTargetFailed = 2;
constexpr int kMergeDiffFailed = 3;        // the diff cannot be opened or its digest differs
constexpr int kMergeCloseDiffFailed = 4;   // closing the diff failed
constexpr int kMergeFailed = 5;            // applying the diff failed
constexpr int kMergeDone = 6;

// Merges the diff file into the target pak. The target comes first: created as the empty pak
// when there is none, then opened for update; only then is the diff opened and its digest
// checked, so a refused diff changes neither the pak nor the loose files.
int mergeDiffIntoPackage(const std::string& targetPath, const std::string& diffPath,
                         const std::string& looseFolder,
                         const std::string& expectedSha256 = std::string(),
                         PakFileSystem& fileSystem = PakFileSystem::standard(),
                         const std::vector<std::string>& reservedLooseNames = {});

} // namespace pak
