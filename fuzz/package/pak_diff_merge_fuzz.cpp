// Merges arbitrary bytes, taken as a diff, into a pak that has entries and free blocks. The
// target must always stay a valid pak whose entries all read, the entries the diff does not
// name must keep their bytes, and a refused diff must leave the target untouched.
#include "MemoryFileSystem.h"

#include "package/PackageDiff.h"
#include "package/PackageRun.h"
#include "package/apply_package_diff.h"
#include "pakwriter/PakWriter.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace
{

using Contents = std::map<std::string, MemoryFileSystem::Bytes>;

const char* const kTarget = "w/game.pak";
const char* const kDiff = "update.diff";

MemoryFileSystem::Bytes filled(char c, size_t size)
{
    return MemoryFileSystem::Bytes(size, static_cast<uint8_t>(c));
}

// Reads every entry; aborts when the pak does not open or an entry does not read.
Contents readAll(MemoryFileSystem& fileSystem)
{
    PackageRun package(kTarget, fileSystem);
    if (package.open() != 0)
    {
        std::abort();
    }
    Contents contents;
    for (const auto& item : package.getIndex())
    {
        FileData payload;
        if (package.readFile(item.first, payload) != 0)
        {
            std::abort();
        }
        contents[item.first] = MemoryFileSystem::Bytes(
            payload.bytes.get(), payload.bytes.get() + std::max(payload.length, 0));
    }
    return contents;
}

// A pak with entries of several sizes and, after one merge, free blocks between them.
const MemoryFileSystem::Bytes& baseTarget()
{
    static const MemoryFileSystem::Bytes bytes = []
    {
        MemoryFileSystem fileSystem;
        fileSystem.createDirectory("w");
        pak::PakWriter base;
        base.addFile("a.txt", filled('a', 300), false);
        base.addFile("b.txt", filled('b', 2000), false);
        base.addFile("c/d.txt", filled('c', 1500), true);
        base.addFile("e.png", filled('e', 5000), false);
        base.addFile("f.lua", filled('f', 100), false);
        fileSystem.setFile(kTarget, base.build());
        pak::PakWriter diff;
        diff.addDeletion("b.txt", true);
        diff.addDeletion("e.png", true);
        fileSystem.setFile(kDiff, diff.build());
        if (pak::mergeDiffIntoPackage(kTarget, kDiff, "w/", "", fileSystem) != pak::kMergeDone)
        {
            std::abort();
        }
        return *fileSystem.getFile(kTarget);
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileSystem fileSystem;
    fileSystem.createDirectory("w");
    fileSystem.setFile(kTarget, baseTarget());
    fileSystem.setFile(kDiff, MemoryFileSystem::Bytes(data, data + size));
    const Contents before = readAll(fileSystem);

    std::set<std::string> named;
    {
        PackageDiff diff(kDiff, fileSystem);
        if (diff.open() == 0)
        {
            for (const auto* entries : {&diff.getAdditions(), &diff.getDeletions()})
            {
                for (const FileHeader& entry : *entries)
                {
                    named.insert(entry.name);
                }
            }
        }
    }

    const int result = pak::mergeDiffIntoPackage(kTarget, kDiff, "w/", "", fileSystem);
    if (result == pak::kMergeDiffFailed && *fileSystem.getFile(kTarget) != baseTarget())
    {
        std::abort();
    }
    const Contents after = readAll(fileSystem);
    for (const auto& item : before)
    {
        if (named.count(item.first) == 0)
        {
            const auto kept = after.find(item.first);
            if (kept == after.end() || kept->second != item.second)
            {
                std::abort();
            }
        }
    }
    return 0;
}
