// scriptscrambler: compiles Lua scripts to LuaJIT bytecode and writes them scrambled.
//
//   scriptscrambler [--strip] INPUT.lua OUTPUT
//   scriptscrambler [--strip] FOLDER OUTPUT_FOLDER
#include "scriptscrambler/ScriptScrambler.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kUsage =
    "usage:\n"
    "  scriptscrambler [--strip] INPUT.lua OUTPUT\n"
    "  scriptscrambler [--strip] FOLDER OUTPUT_FOLDER\n"
    "Compiles Lua source to LuaJIT bytecode and writes it scrambled, as paks and\n"
    "res/scripts hold scripts. A FOLDER's .lua files go to the same relative paths\n"
    "below OUTPUT_FOLDER. --strip leaves out debug information (file names and\n"
    "line numbers in error messages).\n";

} // namespace

int main(int argc, char** argv)
{
    // Naming "--strip" here tells the helper which option this tool knows. A returned value is the
    // exit status.
    if (const std::optional<int> answer =
            toolcli::answerHelpOrRefuse(argc, argv, kUsage, {{"--strip"}}))
    {
        return *answer;
    }
    bool isStripping = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // The option is recognised at any position, and repeating it changes nothing; other
        // arguments count as paths in their given order.
        if (argument == "--strip")
        {
            isStripping = true;
        }
        else
        {
            paths.push_back(argument);
        }
    }
    // Both forms take exactly an input and an output, so a missing or extra path ends with the
    // usage text and status 2.
    if (paths.size() != 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    scriptscrambler::ScriptScrambler scrambler(isStripping);
    std::error_code error;
    // The input alone selects the mode. A path that does not exist is no directory, so it goes to
    // scrambleFile, which logs that it cannot be opened.
    if (std::filesystem::is_directory(paths[0], error))
    {
        size_t fileCount = 0;
        const bool isComplete = scrambler.scrambleFolder(paths[0], paths[1], fileCount);
        // Printed after a partial failure too: with three scripts and one failing, it reports 2
        // and the exit status is 1.
        std::printf("%s: %zu scripts written\n", paths[1].c_str(), fileCount);
        return isComplete ? 0 : 1;
    }
    return scrambler.scrambleFile(paths[0], paths[1]) ? 0 : 1;
}
