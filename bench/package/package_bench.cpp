// Reading many small resources from a pak against reading them as files, directly and through
// the file utilities, and merging a diff of many entries. Items are files; bytes are payload
// bytes.
#include "core/file_utils/SGFileUtils.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "package/PackageRun.h"
#include "package/apply_package_diff.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kFileCount = 1000;
constexpr size_t kFileBytes = 1024;

// Builds lines that carry the index and the length of the text so far, then cuts the text to the
// exact size. Index 0 starts with "entry 0 row 0", 14 bytes with its line end, so the next line is
// "entry 0 row 14". Different indices therefore give different contents, and the same index gives
// the same bytes again.
std::vector<uint8_t> payloadFor(int index, size_t size)
{
    std::string text;
    while (text.size() < size)
    {
        text += "entry " + std::to_string(index) + " row " + std::to_string(text.size()) + "\n";
    }
    text.resize(size);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Spreads the files over 20 folders: index 21 becomes "dir01/file0021.txt".
std::string nameFor(int index)
{
    char name[64];
    std::snprintf(name, sizeof(name), "dir%02d/file%04d.txt", index % 20, index);
    return name;
}

// Makes the missing parent folders first, since opening a stream does not create them, and
// replaces a file that is already there.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The files on disk, the same files as a plain and as a compressed pak, and a diff that
// replaces half of them (a quarter outgrowing their space) and adds as many new ones.
struct DataSet
{
    // Has to stay declared above root: members are initialised in order of declaration, and root
    // takes its path from this folder.
    engine2d::TemporaryFolder folder{"package_bench_"};
    const std::string root = folder.getPath();
    std::vector<std::string> names;
    std::vector<uint8_t> basePak;
    int64_t diffPayloadBytes = 0;

    DataSet()
    {
        // With an empty root the paths below would become relative and the files would land in the
        // working directory.
        if (root.empty())
        {
            std::fprintf(stderr, "package_bench: no temporary folder could be made\n");
            std::exit(1);
        }
        pak::PakWriter plain;
        pak::PakWriter packed;
        for (int i = 0; i < kFileCount; ++i)
        {
            const std::vector<uint8_t> bytes = payloadFor(i, kFileBytes);
            names.push_back(nameFor(i));
            writeFile(root + "files/" + names.back(), bytes);
            plain.addFile(names.back(), bytes, false);
            packed.addFile(names.back(), bytes, true);
        }
        // Kept in memory as well as on disk, so the merge benchmark can restore its target before
        // each merge.
        basePak = plain.build();
        writeFile(root + "plain.pak", basePak);
        writeFile(root + "packed.pak", packed.build());

        pak::PakWriter diff;
        for (int i = 0; i < kFileCount; ++i)
        {
            // Even indices replace an existing entry and odd ones add a new one under "new/".
            // Index 0 replaces with 2048 bytes, index 2 with 1024, and index 1 adds
            // "new/dir01/file0001.txt" with 1024. In all that is 250 * 2048 + 750 * 1024 = 1280000
            // payload bytes.
            const bool isReplacement = i % 2 == 0;
            const size_t size = isReplacement && i % 4 == 0 ? 2 * kFileBytes : kFileBytes;
            const std::string name = isReplacement ? names[i] : "new/" + names[i];
            // The offset of kFileCount keeps the new contents different from the base ones: the
            // replacement of entry 0 holds the text of index 1000.
            diff.addFile(name, payloadFor(i + kFileCount, size), false);
            diffPayloadBytes += static_cast<int64_t>(size);
        }
        writeFile(root + "update.diff", diff.build());
    }
};

// The first caller builds the set and the later ones share it, so a benchmark must not alter these
// files. Callers fetch it before their timed loop to keep the building out of the measurement.
const DataSet& dataSet()
{
    static const DataSet data;
    return data;
}

// The package is opened once, before the clock starts, so the loop measures only lookups and
// reads. Both calls report success as 0.
void readFromPak(benchmark::State& state, const char* pakName)
{
    const DataSet& data = dataSet();
    PackageRun package(data.root + pakName);
    if (package.open() != 0)
    {
        state.SkipWithError("the pak does not open");
        return;
    }
    for (auto _ : state)
    {
        for (const std::string& name : data.names)
        {
            FileData payload;
            if (package.readFile(name, payload) != 0)
            {
                state.SkipWithError("an entry does not read");
                // The return is needed as well: SkipWithError does not by itself end a range-based
                // loop over the state.
                return;
            }
            benchmark::DoNotOptimize(payload.bytes.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
    state.SetBytesProcessed(state.iterations() * kFileCount * static_cast<int64_t>(kFileBytes));
}

void BM_ReadSmallFilesFromPlainPak(benchmark::State& state)
{
    readFromPak(state, "plain.pak");
}
BENCHMARK(BM_ReadSmallFilesFromPlainPak);

void BM_ReadSmallFilesFromCompressedPak(benchmark::State& state)
{
    readFromPak(state, "packed.pak");
}
BENCHMARK(BM_ReadSmallFilesFromCompressedPak);

// What a read from disk does: open, find the length, read it all, close.
void BM_ReadSmallFilesFromDisk(benchmark::State& state)
{
    const DataSet& data = dataSet();
    // Shared by all the reads, so its memory is reused and allocation does not weigh on each file.
    std::vector<uint8_t> buffer;
    for (auto _ : state)
    {
        for (const std::string& name : data.names)
        {
            FILE* file = std::fopen((data.root + "files/" + name).c_str(), "rb");
            if (file == nullptr)
            {
                state.SkipWithError("a file does not open");
                return;
            }
            std::fseek(file, 0, SEEK_END);
            buffer.resize(static_cast<size_t>(std::ftell(file)));
            std::fseek(file, 0, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
    state.SetBytesProcessed(state.iterations() * kFileCount * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_ReadSmallFilesFromDisk);

// The same reads through the file utilities, as the engine makes them: a pak mounted in the
// writable slot, or no pak and files found through the bundle folder.
void readThroughFileUtils(benchmark::State& state, const char* pakName)
{
    const DataSet& data = dataSet();
    // Drops the shared file utilities an earlier run may have left, with their mounted pak and
    // cached paths, before this run sets up its own. The opener is set before mountPackages, which
    // needs it to open the pak.
    engine2d::SGFileUtils::purgeFileUtils();
    engine2d::SGFileUtils::setPakOpener(&pak::openMountedPak);
    auto* fileUtils =
        static_cast<engine2d::SGFileUtilsLinux*>(engine2d::SGFileUtils::sharedFileUtils());
    fileUtils->setBundlePath((data.root + "files/").c_str());
    if (pakName != nullptr)
    {
        fileUtils->mountPackages(nullptr, (data.root + pakName).c_str());
    }
    for (auto _ : state)
    {
        for (const std::string& name : data.names)
        {
            const engine2d::ByteBuffer bytes = fileUtils->getFileData(name.c_str(), "rb");
            // The files were all written with kFileBytes bytes, so another size, an empty buffer
            // included, means the read failed.
            if (bytes.size() != kFileBytes)
            {
                state.SkipWithError("a file does not read");
                break;
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    // Leaves no mounted pak or cached path behind for the next benchmark.
    engine2d::SGFileUtils::purgeFileUtils();
    state.SetItemsProcessed(state.iterations() * kFileCount);
    state.SetBytesProcessed(state.iterations() * kFileCount * static_cast<int64_t>(kFileBytes));
}

void BM_GetFileDataFromPlainPak(benchmark::State& state)
{
    readThroughFileUtils(state, "plain.pak");
}
BENCHMARK(BM_GetFileDataFromPlainPak);

// The full-path cache holds every name after the first round.
void BM_GetFileDataFromDisk(benchmark::State& state)
{
    readThroughFileUtils(state, nullptr);
}
BENCHMARK(BM_GetFileDataFromDisk);

void BM_MergeDiffOfThousandEntries(benchmark::State& state)
{
    const DataSet& data = dataSet();
    // The merge rewrites its target, so it works on a copy in a folder of its own and leaves
    // plain.pak as the read benchmarks need it.
    const std::string target = data.root + "merge/game.pak";
    for (auto _ : state)
    {
        // Every merge has to start from the unmerged pak; restoring it is setup, so the clock is
        // stopped meanwhile.
        state.PauseTiming();
        writeFile(target, data.basePak);
        state.ResumeTiming();
        if (pak::mergeDiffIntoPackage(target, data.root + "update.diff", data.root + "merge/") !=
            pak::kMergeDone)
        {
            state.SkipWithError("the merge failed");
            return;
        }
    }
    // The diff has kFileCount entries, 500 replacements and 500 additions, so items are merged
    // entries here.
    state.SetItemsProcessed(state.iterations() * kFileCount);
    state.SetBytesProcessed(state.iterations() * data.diffPayloadBytes);
}
BENCHMARK(BM_MergeDiffOfThousandEntries)->Unit(benchmark::kMillisecond);

} // namespace
