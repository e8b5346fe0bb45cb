/*
 * Screens a command line in one pass from left to right and settles it at the first argument that
 * asks for help or can't be accepted. Because of that order, an unknown option before "--help" is
 * refused, while one after it is never reached.
 */
#include "toolcli/tool_command_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace toolcli
{

namespace
{

// The program's name as the user typed it, without its folder.
std::string toolName(const char* invokedAs)
{
    // The name may be missing from the argument list, so a stand-by word is used instead of
    // building a string from null.
    const std::string path = invokedAs != nullptr ? invokedAs : "tool";
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int refuse(const char* invokedAs, const char* usage, const char* reason, const std::string& option)
{
    std::fprintf(stderr, "%s: %s %s\n", toolName(invokedAs).c_str(), reason, option.c_str());
    std::fputs(usage, stderr);
    return 2;
}

} // namespace

std::optional<int> answerHelpOrRefuse(int argc, char** argv, const char* usage,
                                      std::initializer_list<ToolOption> options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
        {
            std::fputs(usage, stdout);
            return 0;
        }
        // The length test comes first, so empty arguments and a lone "-" pass as plain ones.
        if (argument.size() < 2 || argument[0] != '-')
        {
            continue;
        }
        // Names must match whole: "--size=3" does not match an option listed as "--size".
        const auto option =
            std::find_if(options.begin(), options.end(),
                         [&argument](const ToolOption& known) { return known.name == argument; });
        if (option == options.end())
        {
            return refuse(argv[0], usage, "unknown option", argument);
        }
        if (option->name == "--")
        {
            break;
        }
        // The increment also steps over the value, so a "--help" standing there is not taken as a
        // request.
        if (option->takesValue && ++i >= argc)
        {
            return refuse(argv[0], usage, "no value after", argument);
        }
    }
    return std::nullopt;
}

} // namespace toolcli
