#pragma once

#include "artmaker/Canvas.h"

#include <string>
#include <vector>

namespace artmaker
{

// Named pictures packed into one texture: rows left to right, a new row when the next
// picture does not fit the sheet width, with a transparent gap around each so filtering
// never bleeds a neighbour in. Writes the texture as PNG and the frames as a format 2
// sprite-sheet property list.
class SpriteSheet
{
public:
    // Where one frame sits in the sheet, in pixels from the top left.
    struct Frame
    {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit SpriteSheet(int width);

    void add(const std::string& name, const Canvas& picture);
    // The packed sheet; its height is what the frames need.
    Canvas pack(std::vector<Frame>& frames) const;
    // Writes FOLDER/BASE.png and FOLDER/BASE.plist; the property list names the texture by
    // its file name, relative to the sheet. False, with a message, when a file failed.
    bool write(const std::string& folder, const std::string& base, std::string& error) const;

private:
    struct Entry
    {
        std::string name;
        Canvas picture;
    };

    int m_width;
    std::vector<Entry> m_entries;
};

} // namespace artmaker
