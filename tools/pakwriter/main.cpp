// pakwriter: makes pak archives and diffs from folders, and lists them.
//
//   pakwriter pack FOLDER OUT.pak [--compress] [--store PREFIX]...
//   pakwriter diff FOLDER OUT.diff [--loose FOLDER] [--delete NAME]... [--delete-loose NAME]...
//                  [--compress] [--store PREFIX]...
//   pakwriter empty OUT.pak
//   pakwriter apply TARGET.pak DIFF LOOSE_FOLDER [--sha256 HEX]
//   pakwriter list FILE
#include "package/Package.h"
#include "package/PackageDiff.h"
#include "package/apply_package_diff.h"
#include "package/pak_format.h"
#include "pakwriter/PakWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

void printUsage()
{
    std::fprintf(stderr,
                 "usage:\n"
                 "  pakwriter pack FOLDER OUT.pak [--compress] [--store PREFIX]...\n"
                 "  pakwriter diff FOLDER OUT.diff [--loose FOLDER] [--delete NAME]...\n"
                 "                 [--delete-loose NAME]... [--compress] [--store PREFIX]...\n"
                 "  pakwriter empty OUT.pak\n"
                 "  pakwriter apply TARGET.pak DIFF LOOSE_FOLDER [--sha256 HEX]\n"
                 "  pakwriter list FILE\n"
                 "FOLDER's files become entries named by their lower-cased relative paths;\n"
                 "--store keeps names starting with PREFIX uncompressed; in a diff, --loose\n"
                 "adds FOLDER's files as loose files and --delete removes pak entries;\n"
                 "apply merges DIFF into TARGET.pak (made when missing), loose files under\n"
                 "LOOSE_FOLDER, refusing a diff whose SHA-256 is not HEX.\n");
}

struct Arguments
{
    std::string command;
    std::string folder;
    std::string output;
    std::string looseFolder;
    std::string diff;
    std::string sha256;
    std::vector<std::string> deletions;
    std::vector<std::string> looseDeletions;
    pak::PakWriter::FolderOptions options;
};

bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--compress")
        {
            arguments.options.isCompressed = true;
        }
        else if (argument == "--store" && hasValue)
        {
            arguments.options.storedPrefixes.push_back(argv[++i]);
        }
        else if (argument == "--loose" && hasValue)
        {
            arguments.looseFolder = argv[++i];
        }
        else if (argument == "--sha256" && hasValue)
        {
            arguments.sha256 = argv[++i];
        }
        else if (argument == "--delete" && hasValue)
        {
            arguments.deletions.push_back(argv[++i]);
        }
        else if (argument == "--delete-loose" && hasValue)
        {
            arguments.looseDeletions.push_back(argv[++i]);
        }
        else if (argument.compare(0, 2, "--") == 0)
        {
            std::fprintf(stderr, "pakwriter: unknown option or missing value: %s\n",
                         argument.c_str());
            return false;
        }
        else
        {
            positional.push_back(argument);
        }
    }
    if (positional.empty())
    {
        return false;
    }
    arguments.command = positional[0];
    const bool isDiff = arguments.command == "diff";
    const bool isApply = arguments.command == "apply";
    if (!isDiff && (!arguments.looseFolder.empty() || !arguments.deletions.empty() ||
                    !arguments.looseDeletions.empty()))
    {
        return false;
    }
    if (!isApply && !arguments.sha256.empty())
    {
        return false;
    }
    if (isApply)
    {
        if (positional.size() != 4)
        {
            return false;
        }
        arguments.output = positional[1];
        arguments.diff = positional[2];
        arguments.looseFolder = positional[3];
        return true;
    }
    const size_t expected = (arguments.command == "pack" || isDiff) ? 3 : 2;
    if (positional.size() != expected)
    {
        return false;
    }
    if (expected == 3)
    {
        arguments.folder = positional[1];
        arguments.output = positional[2];
    }
    else
    {
        arguments.output = positional[1];
    }
    return true;
}

int listPackage(const std::string& path)
{
    // The diff reader keeps every entry, free ones included, so it lists paks too.
    PackageDiff package(path);
    const int result = package.open();
    if (result != pak::kResultOk)
    {
        std::fprintf(stderr, "pakwriter: cannot open %s (code %d)\n", path.c_str(), result);
        return 1;
    }
    std::printf("%s: length %u, index at %u\n", path.c_str(), package.getLength(),
                package.getIndexOffset());
    for (const FileHeader& entry : package.getAdditions())
    {
        std::printf("%-10s %c %10d %10d %10d %10d %s\n", entry.isInPackage ? "file" : "loose",
                    entry.isCompressed ? 'z' : '-', entry.offset, entry.storedSize,
                    entry.originalSize, entry.allocatedSize, entry.name.c_str());
    }
    for (const FileHeader& entry : package.getDeletions())
    {
        std::printf("%-10s   %10d %10s %10s %10d %s\n", entry.isInPackage ? "free" : "free-loose",
                    entry.offset, "", "", entry.allocatedSize, entry.name.c_str());
    }
    return 0;
}

int writePackage(const Arguments& arguments)
{
    pak::PakWriter writer;
    if (!writer.addFolder(arguments.folder, arguments.options))
    {
        return 1;
    }
    if (!arguments.looseFolder.empty())
    {
        pak::PakWriter::FolderOptions looseOptions = arguments.options;
        looseOptions.isLoose = true;
        if (!writer.addFolder(arguments.looseFolder, looseOptions))
        {
            return 1;
        }
    }
    for (const std::string& name : arguments.deletions)
    {
        if (!writer.addDeletion(name, true))
        {
            return 1;
        }
    }
    for (const std::string& name : arguments.looseDeletions)
    {
        if (!writer.addDeletion(name, false))
        {
            return 1;
        }
    }
    if (!writer.writeTo(arguments.output))
    {
        return 1;
    }
    std::printf("%s: %zu entries\n", arguments.output.c_str(), writer.getEntryCount());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
    {
        printUsage();
        return 2;
    }
    if (arguments.command == "pack" || arguments.command == "diff")
    {
        return writePackage(arguments);
    }
    if (arguments.command == "empty")
    {
        return createEmptyPackage(arguments.output) ? 0 : 1;
    }
    if (arguments.command == "apply")
    {
        const int result = pak::mergeDiffIntoPackage(arguments.output, arguments.diff,
                                                     arguments.looseFolder, arguments.sha256);
        std::printf("%s: merge result %d (%d is success)\n", arguments.output.c_str(), result,
                    pak::kMergeDone);
        return result == pak::kMergeDone ? 0 : 1;
    }
    if (arguments.command == "list")
    {
        return listPackage(arguments.output);
    }
    printUsage();
    return 2;
}
