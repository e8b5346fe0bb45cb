// game_client_csb: converts Studio UI, scene and armature files between JSON and the binary
// form (.csb). See docs/man/game_client_csb.1.
#include "csbconverter/CsbConverter.h"
#include "toolcli/tool_command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{

constexpr char kUsage[] =
    "usage: game_client_csb [--compress] INPUT OUTPUT\n"
    "\n"
    "Converts a Studio UI, scene or armature file between JSON and the binary form.\n"
    "An INPUT whose name ends in .csb (any case) is read as a binary file and written to\n"
    "OUTPUT as JSON; any other INPUT is read as JSON and written to OUTPUT in the binary\n"
    "form. A document the binary form cannot hold is refused, and OUTPUT is left as it was.\n"
    "\n"
    "  --compress  deflate the body of the binary file written\n"
    "  --help, -h  print this text and exit\n"
    "  --          end the options: a file name after it may begin with -\n";

// Status 2 marks a wrong command line; main returns 1 when a file cannot be read, converted or
// written.
int usageError(const std::string& problem)
{
    std::fprintf(stderr, "game_client_csb: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Looks at the last path component only, so "dir.csb/scene" does not count, nor does a file named
// just ".csb", which has no extension. Setting bit 0x20 turns an ASCII capital into its small
// letter: 'C' (0x43) becomes 'c' (0x63).
bool endsWithCsb(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 4 && extension[0] == '.' && (extension[1] | 0x20) == 'c' &&
           (extension[2] | 0x20) == 's' && (extension[3] | 0x20) == 'b';
}

// False, with `cause` the system's error text, when the file cannot be opened or read whole.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& cause)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        cause = std::strerror(errno);
        return false;
    }
    uint8_t chunk[65536];
    size_t count = 0;
    // A count of zero means the end of the file or an error; ferror tells the two apart after the
    // loop.
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    {
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    const bool isRead = std::ferror(file) == 0;
    // A folder opens, and fails on the first read.
    cause = std::strerror(errno);
    // Closed only after errno has been turned into text, as fclose may change it.
    std::fclose(file);
    return isRead;
}

// Writes beside the output first and renames, so a failed write leaves the output as it was.
// False, with `cause` the system's error text, when the file cannot be written or renamed.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& cause)
{
    // In the output's own folder, "a.csb" being written as "a.csb.part", so that the rename need
    // not cross file systems.
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
    {
        cause = std::strerror(errno);
        return false;
    }
    // The flush brings out errors, such as a full disk, that buffering would hide until the close.
    // After a short write it is skipped, which leaves errno as the write set it.
    const bool isWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                           std::fflush(file) == 0;
    cause = std::strerror(errno);
    // Closed whether or not the write worked. A failed close counts as a failed write, but its
    // error text is taken only when no earlier error has set `cause`.
    const bool isClosed = std::fclose(file) == 0;
    if (isWritten && !isClosed)
    {
        cause = std::strerror(errno);
    }
    std::error_code renamed;
    if (isWritten && isClosed)
    {
        std::filesystem::rename(partial, path, renamed);
        if (!renamed)
        {
            return true;
        }
        cause = renamed.message();
    }
    // Every failure after the opening ends here. The removal has its own error code, so `cause`
    // still tells what went wrong first.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer =
            toolcli::answerHelpOrRefuse(argc, argv, kUsage, {{"--compress"}, {"--"}}))
    {
        return *answer;
    }
    csbconverter::CsbConverter converter;
    std::vector<std::string> paths;
    bool isOptionsEnd = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Only the first "--" ends the options; from there on even "--compress" or another "--" is
        // a file name.
        if (!isOptionsEnd && argument == "--")
        {
            isOptionsEnd = true;
        }
        else if (!isOptionsEnd && argument == "--compress")
        {
            converter.setCompress(true);
        }
        else
        {
            paths.push_back(argument);
        }
    }
    if (paths.size() != 2)
    {
        return usageError("expected INPUT and OUTPUT, got " + std::to_string(paths.size()) +
                          " file names");
    }
    const std::string& input = paths[0];
    const std::string& output = paths[1];
    std::vector<uint8_t> bytes;
    std::string cause;
    if (!readFile(input, bytes, cause))
    {
        std::fprintf(stderr, "game_client_csb: cannot read \"%s\": %s\n", input.c_str(),
                     cause.c_str());
        return 1;
    }
    std::string failure;
    std::vector<uint8_t> converted;
    // The input's name alone picks the direction; the output's name is not looked at.
    if (endsWithCsb(input))
    {
        std::string json;
        if (converter.toJson(std::move(bytes), json, failure))
        {
            converted.assign(json.begin(), json.end());
        }
    }
    else
    {
        converter.toBinary(std::string(bytes.begin(), bytes.end()), converted, failure);
    }
    // An empty result stands for a refusal in both directions. The output is not opened before
    // this point, so a refused document leaves it untouched.
    if (converted.empty())
    {
        std::fprintf(stderr, "game_client_csb: cannot convert \"%s\": %s\n", input.c_str(),
                     failure.c_str());
        return 1;
    }
    if (!writeFile(output, converted, cause))
    {
        std::fprintf(stderr, "game_client_csb: cannot write \"%s\": %s\n", output.c_str(),
                     cause.c_str());
        return 1;
    }
    return 0;
}
