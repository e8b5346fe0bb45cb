/*
 * Copies an inclusive index range of a root's children into picture entries, checking the whole
 * range before reading any of it. A missing attribute leaves 0 or an empty file name.
 */
#include "effects/picani/picture_list.h"

#include "effects/xml/CXmlNode.h"

namespace qkfx
{

bool readPictureRange(const QKXML::CXmlNode& root, int32_t first, int32_t last,
                      std::vector<PictureEntry>& pictures)
{
    pictures.clear();
    const int32_t picCount = root.getInt("pic_count", 0);
    if (first < 0 || last < 0 || first >= picCount || last >= picCount)
    {
        return false;
    }
    std::vector<QKXML::CXmlNode> children;
    root.getChildren(children);
    // pic_count is only what the file claims, so the real child count is checked too. A range such
    // as 3 to 1 skips this and succeeds with no pictures.
    if (first <= last && static_cast<size_t>(last) >= children.size())
    {
        return false;
    }
    for (int32_t i = first; i <= last; ++i)
    {
        const QKXML::CXmlNode& child = children[static_cast<size_t>(i)];
        PictureEntry picture;
        child.getString("file", picture.file);
        picture.width = child.getInt("width", 0);
        picture.height = child.getInt("height", 0);
        picture.offsetX = child.getInt("offsetX", 0);
        picture.offsetY = child.getInt("offsetY", 0);
        pictures.push_back(std::move(picture));
    }
    return true;
}

} // namespace qkfx
