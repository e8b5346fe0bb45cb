/*
 * Splits a documentation page into its fenced blocks and sorts these by format, so a test can
 * treat them as files. Text from readPage goes through fencedBlocks; each block's format then
 * tells isIllustration and isHexDump what it is, and hexBytes decodes a dump's text. The functions
 * share no state.
 */
#include "docs/format_page_blocks.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace format_pages
{

std::vector<Block> fencedBlocks(const std::string& page)
{
    std::vector<Block> blocks;
    std::istringstream lines(page);
    std::string line;
    int number = 0;
    Block* open = nullptr;
    while (std::getline(lines, line))
    {
        ++number;
        if (line.rfind("```", 0) == 0)
        {
            // Any line starting with three backticks closes an open block, whatever follows them.
            // A block left open runs to the end of the page.
            if (open != nullptr)
            {
                open = nullptr;
                continue;
            }
            std::istringstream info(line.substr(3));
            Block block;
            info >> block.format >> block.fileName;
            block.line = number;
            blocks.push_back(block);
            // The pointer stays valid because blocks grows only while no block is open.
            open = &blocks.back();
            continue;
        }
        if (open != nullptr)
        {
            open->text += line + "\n";
        }
    }
    return blocks;
}

bool hexBytes(const std::string& dump, std::vector<uint8_t>& bytes)
{
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t colon = line.find(':');
        // "0010: 4c 55" yields the bytes 76 and 85.
        std::istringstream words(colon == std::string::npos ? line : line.substr(colon + 1));
        std::string word;
        while (words >> word)
        {
            if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
                !std::isxdigit(static_cast<unsigned char>(word[1])))
            {
                // Bytes decoded before the bad word stay in the vector.
                return false;
            }
            bytes.push_back(static_cast<uint8_t>(std::stoi(word, nullptr, 16)));
        }
    }
    return !bytes.empty();
}

bool isIllustration(const std::string& format)
{
    return format == "sh" || format == "lua" || format == "text" || format.empty() ||
           format == "output" || format == "stdout" || format == "stderr";
}

bool isHexDump(const std::string& format)
{
    // The size test keeps the subtraction from wrapping and refuses a bare "-hex".
    return format.size() > 4 && format.compare(format.size() - 4, 4, "-hex") == 0;
}

std::string readPage(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> pagePaths(const std::string& folder)
{
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() == ".md")
        {
            pages.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified, so sorting makes runs repeatable.
    std::sort(pages.begin(), pages.end());
    return pages;
}

} // namespace format_pages
