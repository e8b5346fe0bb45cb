#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The fenced blocks of the file-format pages (docs/formats/), which the examples test reads as
// the files a user would copy from them.
namespace format_pages
{

// A fenced block of a page: the format its info string names, the file name that may follow it
// (a file other examples name), its text and the line its fence opens on.
struct Block
{
    std::string format;
    std::string text;
    int line = 0;
    std::string fileName;
};

std::vector<Block> fencedBlocks(const std::string& page);

// The bytes of a hex dump: pairs of hex digits, each line optionally led by an offset that
// ends in ':'. False when the text holds anything else or no byte.
bool hexBytes(const std::string& dump, std::vector<uint8_t>& bytes);

// Blocks that show commands, their output or layouts rather than a file (page_examples_test.lua
// runs the commands and compares the output).
bool isIllustration(const std::string& format);

// Blocks whose format ends in "-hex".
bool isHexDump(const std::string& format);

std::string readPage(const std::filesystem::path& path);

// The pages of the folder, by name.
std::vector<std::filesystem::path> pagePaths(const std::string& folder);

} // namespace format_pages
