#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace toolcli
{

// An option a tool takes, and whether the argument after it is its value.
struct ToolOption
{
    std::string_view name;
    bool takesValue = false;
};

// The first look a tool takes at its command line, before reading its arguments. "--help" or
// "-h" prints the usage on standard output and gives 0. An argument that begins with "-" (other
// than "-" alone) and is none of `options`, or an option that takes a value and has none, is
// refused on standard error with the tool's name and the usage, and gives 2. Otherwise nothing
// is printed and the tool goes on: nullopt. An option's value is never looked at as an option.
// A tool that lists "--" among `options` takes it as the end of its options: nothing after it
// is looked at, so a file name may begin with "-".
std::optional<int> answerHelpOrRefuse(int argc, char** argv, const char* usage,
                                      std::initializer_list<ToolOption> options = {});

} // namespace toolcli
