/*
 * Holds the table of text styles by id and fills it from an XML document, read from a file or from
 * memory. Both ways meet in one loader, which first collects the font sizes by font id and then
 * builds each format, looking its size up among them. Lookups afterwards go straight to the table.
 */
#include "gui/richtext/text_formats.h"

#include "gui/manager/ui_settings.h"
#include "gui/richtext/rich_xml.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"

#include <map>
#include <memory>
#include <vector>

namespace gui
{

namespace
{

// A map keeps its entries in place when others are added, so references from getTextFormat survive
// later lookups, though not a clear or reload.
std::map<int, TextFormat>& formats()
{
    static std::map<int, TextFormat> table;
    return table;
}

// A font definition's height in screen units, truncated and kept within the size limit.
int screenFontSize(int height)
{
    // The comparison is negated so that a NaN also gives 0. The upper limit is tested before the
    // cast, since converting a float outside the int range is undefined. A height of 20 at a
    // factor of 1.5 gives 30.
    const float size = static_cast<float>(height) * getScaleFactor();
    if (!(size > 0.0f))
    {
        return 0;
    }
    return size >= static_cast<float>(kMaxTextFormatSize) ? kMaxTextFormatSize
                                                           : static_cast<int>(size);
}

// Replaces every format by those of the document; `fileName` names it in the log, null for a
// document from memory.
void loadFormats(const char* bytes, std::size_t size, const std::string* fileName)
{
    // Emptied before parsing, so a document that fails to parse leaves no formats behind.
    formats().clear();
    std::vector<char> buffer(bytes, bytes + size);
    XmlDocument document;
    std::string error;
    if (!parseXmlInPlace(buffer, document, error))
    {
        if (fileName != nullptr)
        {
            engine2d::SGLogLoadFailure("loadTextFormat", *fileName, error);
        }
        else
        {
            engine2d::SGLogError("loadTextFormat: %s", error.c_str());
        }
        return;
    }
    const XmlNode* root = findChildElement(document, "TextFont");
    if (root == nullptr)
    {
        return;
    }
    // Font definitions only serve this load: each gives a format its size.
    std::map<int, int> fontSizes;
    if (const XmlNode* definitions = findChildElement(*root, "FontDef"))
    {
        for (const XmlNode* entry = findChildElement(*definitions, nullptr); entry != nullptr;
             entry = nextElement(*entry))
        {
            // A repeated id overwrites the earlier definition, and an entry without an id lands
            // under 0.
            fontSizes[readIntAttribute(*entry, "id")] =
                screenFontSize(readIntAttribute(*entry, "height"));
        }
    }
    const XmlNode* entries = findChildElement(*root, "TextFormat");
    if (entries == nullptr)
    {
        return;
    }
    for (const XmlNode* entry = findChildElement(*entries, nullptr); entry != nullptr;
         entry = nextElement(*entry))
    {
        TextFormat format;
        format.color = readColorAttribute(*entry, "color");
        format.color2 = readColorAttribute(*entry, "color2");
        format.effectColor = readColorAttribute(*entry, "effectcolor");
        format.hasOutline = readFlagAttribute(*entry, "outline");
        format.hasShadow = readFlagAttribute(*entry, "shadow");
        // A format that names an undefined font keeps its colours and flags but gets size 0.
        const auto font = fontSizes.find(readIntAttribute(*entry, "font"));
        format.size = font == fontSizes.end() ? 0 : font->second;
        formats()[readIntAttribute(*entry, "id")] = format;
    }
}

} // namespace

Color toColor(uint32_t argb)
{
    // The casts keep the low byte of each shift: 0x80FF4020 becomes red 0xFF, green 0x40, blue
    // 0x20 and alpha 0x80.
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
            static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
}

const TextFormat& getTextFormat(int id)
{
    // The lookup inserts a missing id, so hasTextFormat returns true for it from then on.
    return formats()[id];
}

bool hasTextFormat(int id)
{
    return formats().count(id) != 0;
}

void loadTextFormat(const std::string& fileName)
{
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    const engine2d::ByteBuffer bytes = files->getFileData(fileName.c_str(), "rb");
    const std::string fullPath = files->fullPathForFilename(fileName);
    // An empty file counts as unread, and returning here keeps the formats loaded earlier.
    if (bytes.empty())
    {
        engine2d::SGLogUnreadFile("loadTextFormat", fullPath);
        return;
    }
    loadFormats(bytes.chars(), bytes.size(), &fullPath);
}

void loadTextFormatFromMemory(const char* bytes, std::size_t size)
{
    loadFormats(bytes, size, nullptr);
}

void resetTextFormats()
{
    formats().clear();
}

} // namespace gui
