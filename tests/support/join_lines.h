#pragma once

#include <string>
#include <vector>

namespace engine2d::test
{

// The lines joined with the separator: "a, b, c".
inline std::string joinLines(const std::vector<std::string>& lines, const char* separator = ", ")
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += text.empty() ? "" : separator;
        text += line;
    }
    return text;
}

// joinLines of the recorded lines, which are then cleared for the next check.
inline std::string takeLines(std::vector<std::string>& lines)
{
    std::string text = joinLines(lines);
    lines.clear();
    return text;
}

} // namespace engine2d::test
