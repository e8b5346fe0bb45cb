// game_client_pak: makes pak archives and diffs from folders, merges a diff into a pak and
// lists either. Installed with the program for game developers; the build uses it for the
// sample bundle.
//
//   game_client_pak pack FOLDER OUT.pak [--compress] [--store PREFIX]...
//   game_client_pak diff FOLDER OUT.diff [--loose FOLDER] [--delete NAME]...
//                        [--delete-loose NAME]... [--compress] [--store PREFIX]...
//   game_client_pak empty OUT.pak
//   game_client_pak apply TARGET.pak DIFF LOOSE_FOLDER [--sha256 HEX]
//   game_client_pak list FILE
#include "package/Package.h"
#include "package/PackageDiff.h"
#include "package/PakFileSystem.h"
#include "package/apply_package_diff.h"
#include "package/pak_digest.h"
#include "package/pak_format.h"
#include "pakwriter/PakWriter.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kUsage =
    "usage:\n"
    "  game_client_pak pack FOLDER OUT.pak [--compress] [--store PREFIX]...\n"
    "  game_client_pak diff FOLDER OUT.diff [--loose FOLDER] [--delete NAME]...\n"
    "                       [--delete-loose NAME]... [--compress] [--store PREFIX]...\n"
    "  game_client_pak empty OUT.pak\n"
    "  game_client_pak apply TARGET.pak DIFF LOOSE_FOLDER [--sha256 HEX]\n"
    "  game_client_pak list FILE\n"
    "  game_client_pak --help\n"
    "FOLDER's files become entries named by their lower-cased relative paths;\n"
    "--compress deflates entries where that makes them smaller, and --store keeps\n"
    "names starting with PREFIX uncompressed. In a diff, FOLDER's files are added or\n"
    "replaced, --loose adds FOLDER's files as loose files written beside the pak,\n"
    "--delete removes a pak entry and --delete-loose a loose file; diff prints the\n"
    "SHA-256 a merge can be asked to check. apply merges DIFF into TARGET.pak (made\n"
    "when missing) and its loose files under LOOSE_FOLDER, refusing a diff whose\n"
    "SHA-256 is not HEX. list shows the entries of a pak or a diff.\n"
    "Exit status: 0 done, 1 failed (the cause on standard error), 2 a refused\n"
    "command line.\n";

// The command line after parsing. Some fields change meaning with the command: output is the file
// written by pack, diff and empty, the target pak of apply and the file read by list, while
// looseFolder is a source for diff and a destination for apply.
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

// Splits the words into options and positional words, which may be mixed freely, then checks both
// against the command. False means a misused command line, for which main prints the usage and
// returns 2.
bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option that lacks its value falls through to the positional words and upsets their
        // count: "pack A B --store" yields four words where pack needs three.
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
    // These options belong to diff alone. The test has to run before the apply branch below, which
    // fills looseFolder from a positional word.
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
        // The command itself counts: apply, target, diff and loose folder make four.
        if (positional.size() != 4)
        {
            return false;
        }
        arguments.output = positional[1];
        arguments.diff = positional[2];
        // The merge joins loose names straight onto the folder, which must end in "/".
        arguments.looseFolder = positional[3];
        if (arguments.looseFolder.empty() || arguments.looseFolder.back() != '/')
        {
            arguments.looseFolder += '/';
        }
        return true;
    }
    // Counts include the command, so pack and diff need two paths and the rest one. An unknown
    // command followed by one word passes here and is refused at the end of main.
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

// Prints one row for each index entry: kind, compression mark, offset, stored size, original size,
// allocated size and name. Additions come first, then free entries.
int listPackage(const std::string& path)
{
    // The diff reader keeps every entry, free ones included, so it lists paks too.
    PackageDiff package(path);
    const int result = package.open();
    if (result != pak::kResultOk)
    {
        std::fprintf(stderr, "game_client_pak: cannot open %s: %s\n", path.c_str(),
                     package.describeOpenFailure(result).c_str());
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
        // The wide gap stands where an addition has its compression letter, and the empty strings
        // fill the stored and original size columns, so both kinds of row line up.
        std::printf("%-10s   %10d %10s %10s %10d %s\n", entry.isInPackage ? "free" : "free-loose",
                    entry.offset, "", "", entry.allocatedSize, entry.name.c_str());
    }
    return 0;
}

// The digest a script hands to merge_data_pak with the diff, so that a merge refuses any
// other file (one cut short or tampered with on its way to the player).
bool printSha256(const std::string& path)
{
    // The file is opened afresh from disk, so the digest covers what was really written and not
    // the image in memory.
    std::unique_ptr<pak::PakFile> file = pak::PakFileSystem::standard().open(path, "rb");
    uint64_t length = 0;
    std::string digest;
    // The order matters: the handle is tested before it is used, and getLength fills in the length
    // that computeSha256 is given.
    if (file == nullptr || !file->getLength(length) || !pak::computeSha256(*file, length, digest))
    {
        std::fprintf(stderr, "game_client_pak: cannot read %s back to digest it\n",
                     path.c_str());
        return false;
    }
    std::printf("%s: SHA-256 %s\n", path.c_str(), digest.c_str());
    return true;
}

// Serves both pack and diff. For pack, parseArguments has already refused loose folders and
// deletions, so those steps do nothing. Everything is gathered in the writer first, so a failed
// add returns before the output path is touched.
int writePackage(const Arguments& arguments)
{
    pak::PakWriter writer;
    if (!writer.addFolder(arguments.folder, arguments.options))
    {
        return 1;
    }
    if (!arguments.looseFolder.empty())
    {
        // Loose files take over --compress and the --store prefixes from the command line; isLoose
        // also makes addFolder keep the case of their names, so the prefixes are matched with case
        // here.
        pak::PakWriter::FolderOptions looseOptions = arguments.options;
        looseOptions.isLoose = true;
        if (!writer.addFolder(arguments.looseFolder, looseOptions))
        {
            return 1;
        }
    }
    // Names go in as typed: unlike addFolder, addDeletion does not lower-case them, so a pak
    // entry's name should be given in the form that list shows.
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
    // Only a diff gets a digest line. If it cannot be read back the status is 1, although the file
    // has been written by then.
    return arguments.command == "diff" && !printSha256(arguments.output) ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // An option is declared here with whether it takes a value and is interpreted in
    // parseArguments; a new one has to be added in both places, and in kUsage.
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage,
                                                                      {{"--compress"},
                                                                       {"--store", true},
                                                                       {"--loose", true},
                                                                       {"--sha256", true},
                                                                       {"--delete", true},
                                                                       {"--delete-loose", true}}))
    {
        return *answer;
    }
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
    {
        std::fputs(kUsage, stderr);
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
        // The merge makes the loose files' own sub-folders, not the folder they go under.
        std::error_code error;
        std::filesystem::create_directories(arguments.looseFolder, error);
        // The error code is what counts, not the return value of create_directories, which is also
        // false when the folder already exists.
        if (error)
        {
            std::fprintf(stderr, "game_client_pak: cannot make the loose folder %s: %s\n",
                         arguments.looseFolder.c_str(), error.message().c_str());
            return 1;
        }
        // The loose folder arrives with its closing "/" from parseArguments. The checksum text is
        // empty when --sha256 was not given.
        const int result = pak::mergeDiffIntoPackage(arguments.output, arguments.diff,
                                                     arguments.looseFolder, arguments.sha256);
        std::printf("%s: merge result %d (%d is success)\n", arguments.output.c_str(), result,
                    pak::kMergeDone);
        // The detailed merge result goes to the printed line; the exit status is reduced to 0 or
        // 1, because 2 is reserved for a refused command line.
        return result == pak::kMergeDone ? 0 : 1;
    }
    if (arguments.command == "list")
    {
        // For list, output holds the path to read, since parseArguments puts the single path of a
        // two-word command there.
        return listPackage(arguments.output);
    }
    // Reached by an unknown command with exactly one path, such as "unpack a.pak", which
    // parseArguments lets through.
    std::fputs(kUsage, stderr);
    return 2;
}
