/*
 * Collects named pictures, lays them out in rows and writes the result as a texture with its frame
 * list. pack works in two passes, first placing every frame and then drawing, because the sheet's
 * height is known only after the last row. write runs pack itself, saves the PNG and then builds
 * the property list from the same frames, so the positions in both files agree.
 */
#include "artmaker/SpriteSheet.h"

#include "artmaker/property_list_file.h"
#include "core/xml/property_list.h"

#include <algorithm>

namespace artmaker
{

namespace
{

// Used between pictures and also as the margin along the sheet's edges.
constexpr int kGap = 2;

using engine2d::PropertyListValue;

std::string pointText(int x, int y)
{
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

} // namespace

SpriteSheet::SpriteSheet(int width) : m_width(width)
{
}

// Names should be unique: write appends each as a dictionary key without looking for an earlier
// one.
void SpriteSheet::add(const std::string& name, const Canvas& picture)
{
    m_entries.push_back(Entry{name, picture});
}

Canvas SpriteSheet::pack(std::vector<Frame>& frames) const
{
    frames.clear();
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Entry& entry : m_entries)
    {
        // On a sheet 16 wide with pictures 5 wide, the first sits at x 2 and the second at 9,
        // where 9 + 5 + 2 just fits; the third would start at 16 and wraps. The x > kGap test
        // keeps a picture wider than the sheet from leaving an empty row before it; copyFrom then
        // clips that picture.
        if (x + entry.picture.getWidth() + kGap > m_width && x > kGap)
        {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        frames.push_back(
            Frame{entry.name, x, y, entry.picture.getWidth(), entry.picture.getHeight()});
        x += entry.picture.getWidth() + kGap;
        rowHeight = std::max(rowHeight, entry.picture.getHeight());
    }
    Canvas sheet(m_width, y + rowHeight + kGap);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        // The first pass pushes one frame per entry in order, so the same index names both.
        sheet.copyFrom(m_entries[i].picture, frames[i].x, frames[i].y);
    }
    return sheet;
}

bool SpriteSheet::write(const std::string& folder, const std::string& base,
                        std::string& error) const
{
    std::vector<Frame> frames;
    const Canvas sheet = pack(frames);
    const std::string texture = base + ".png";
    if (!sheet.savePng(folder + "/" + texture))
    {
        error = "cannot write " + folder + "/" + texture;
        return false;
    }

    PropertyListValue frameList = newDictionary();
    for (const Frame& frame : frames)
    {
        PropertyListValue entry = newDictionary();
        // The rectangle is nested text, position then size, such as "{{2,2},{120,120}}".
        addEntry(entry, "frame",
                 PropertyListValue::ofText("{" + pointText(frame.x, frame.y) + "," +
                                           pointText(frame.width, frame.height) + "}"));
        // Pictures are packed whole and upright, hence the zero offset, no rotation and a source
        // size equal to the frame's.
        addEntry(entry, "offset", PropertyListValue::ofText(pointText(0, 0)));
        addEntry(entry, "rotated", PropertyListValue::ofBoolean(false));
        addEntry(entry, "sourceSize",
                 PropertyListValue::ofText(pointText(frame.width, frame.height)));
        addEntry(frameList, frame.name, std::move(entry));
    }
    PropertyListValue metadata = newDictionary();
    addEntry(metadata, "format", PropertyListValue::ofInteger(2));
    addEntry(metadata, "size",
             PropertyListValue::ofText(pointText(sheet.getWidth(), sheet.getHeight())));
    addEntry(metadata, "textureFileName", PropertyListValue::ofText(texture));
    PropertyListValue root = newDictionary();
    addEntry(root, "frames", std::move(frameList));
    addEntry(root, "metadata", std::move(metadata));
    return writePropertyListFile(folder + "/" + base + ".plist", root, error);
}

} // namespace artmaker
