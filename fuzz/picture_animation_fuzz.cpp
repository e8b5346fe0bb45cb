// Reads arbitrary bytes as a picture-animation file; the first two bytes pick the range of
// pictures asked for (signed, so negative indices are tried too).
#include "effects/picani/picture_list.h"
#include "effects/xml/CXmlReader.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const int32_t first = static_cast<int8_t>(data[0]);
    const int32_t last = static_cast<int8_t>(data[1]);
    QKXML::CXmlReader reader;
    reader.loadFromBytes(reinterpret_cast<const char*>(data + 2), size - 2);
    QKXML::CXmlNode root;
    reader.getRoot(root);
    std::vector<qkfx::PictureEntry> pictures;
    if (qkfx::readPictureRange(root, first, last, pictures))
    {
        size_t total = 0;
        for (const qkfx::PictureEntry& picture : pictures)
        {
            total += picture.file.size();
        }
        (void)total;
    }
    return 0;
}
