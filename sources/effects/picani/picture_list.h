#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QKXML
{
class CXmlNode;
}

namespace qkfx
{

// One picture of a picture-animation file: its image (relative to the file's folder), the
// size of the picture and its top-left corner from the animation's origin, y down.
struct PictureEntry
{
    std::string file;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

// The pictures first..last (none when first is greater than last) of a picture-animation
// file's root. False when an index is negative or not below the file's pic_count, or when the
// file lists fewer pictures than the range needs.
bool readPictureRange(const QKXML::CXmlNode& root, int32_t first, int32_t last,
                      std::vector<PictureEntry>& pictures);

} // namespace qkfx
