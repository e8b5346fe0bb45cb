// game_client_csb: converts Studio UI, scene and armature files between JSON and the binary
// form (.csb). See docs/man/game_client_csb.1.
#include "csbconverter/CsbConverter.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

int usageError(const std::string& problem)
{
    std::fprintf(stderr, "game_client_csb: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

bool endsWithCsb(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 4 && extension[0] == '.' && (extension[1] | 0x20) == 'c' &&
           (extension[2] | 0x20) == 's' && (extension[3] | 0x20) == 'b';
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the output first and renames, so a failed write leaves the output as it was.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
        {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed)
    {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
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
    if (!readFile(input, bytes))
    {
        std::fprintf(stderr, "game_client_csb: cannot read \"%s\"\n", input.c_str());
        return 1;
    }
    std::string failure;
    std::vector<uint8_t> converted;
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
    if (converted.empty())
    {
        std::fprintf(stderr, "game_client_csb: cannot convert \"%s\": %s\n", input.c_str(),
                     failure.c_str());
        return 1;
    }
    if (!writeFile(output, converted))
    {
        std::fprintf(stderr, "game_client_csb: cannot write \"%s\"\n", output.c_str());
        return 1;
    }
    return 0;
}
