#include "core/text/font_lookup.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace engine2d
{

namespace
{

// Where a bundle keeps the font files it ships, below each search folder.
constexpr const char* kFontFolder = "fonts";

bool hasFontFileExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
    {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc" || extension == "otc";
}

// The font as the renderer should look it up: the bundle's font folders are registered as the
// program's fonts, a name that is the path of a font file found through the search folders
// becomes that file's full path, and one that only a mounted pak holds is handed over as its
// bytes. Main thread: relative names go through the file utilities.
TextFont fontFor(TextRenderer& renderer, const char* fontName, int fontSize)
{
    TextFont font{fontName != nullptr ? fontName : "", fontSize};
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    for (const std::string& folder : files->foldersInSearchPaths(kFontFolder))
    {
        renderer.addFontFolder(folder);
    }
    if (hasFontFileExtension(font.name))
    {
        const std::string path = files->fullPathForFilename(font.name);
        if (files->isAbsolutePath(path) && files->isFileExist(path))
        {
            font.name = path;
        }
        else
        {
            renderer.addFontData(font.name,
                                 [&]
                                 {
                                     ByteBuffer data = files->getFileData(font.name.c_str(), "rb");
                                     if (data.empty())
                                     {
                                         // Logged once per name and cause: the label draws with the
                                         // default sans.
                                         SGLogLoadFailure("font", font.name,
                                                          files->describeReadFailure(font.name) +
                                                              "; the default sans is used instead");
                                     }
                                     return data;
                                 });
        }
    }
    return font;
}

// Fonts as fontFor resolves them, kept per name: resolving scans the search paths' font
// folders and asks the file system, too slow to repeat for every text drawn. Family names and
// font files found on disk are kept; they are resolved again when the search paths change.
// Main thread, as fontFor.
class FontLookup
{
public:
    TextFont find(TextRenderer& renderer, const char* fontName, int fontSize)
    {
        const std::vector<std::string>& searchPaths =
            SGFileUtils::sharedFileUtils()->getEffectiveSearchPaths();
        if (searchPaths != m_searchPaths)
        {
            m_searchPaths = searchPaths;
            m_names.clear();
        }
        const std::string name = fontName != nullptr ? fontName : "";
        const auto found = m_names.find(name);
        if (found != m_names.end())
        {
            return TextFont{found->second, fontSize};
        }
        TextFont font = fontFor(renderer, fontName, fontSize);
        // A font file not found on disk is looked for again: a pak mounted later may hold it,
        // and the renderer keeps what a pak gave under the name anyway.
        if (!hasFontFileExtension(name) || font.name != name)
        {
            m_names.emplace(name, font.name);
        }
        return font;
    }

private:
    std::vector<std::string> m_searchPaths;
    std::unordered_map<std::string, std::string> m_names;
};

} // namespace

TextFont lookUpFont(TextRenderer& renderer, const char* fontName, int fontSize)
{
    static FontLookup lookup;
    return lookup.find(renderer, fontName, fontSize);
}

} // namespace engine2d
