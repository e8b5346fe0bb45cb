#include "core/label_nodes/char_map_description.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{

// A cell side in points from one in pixels; 0, which the atlas refuses, when the result is not
// a number of points an unsigned side can hold (a negative size, a zero scale).
unsigned int cellPoints(int pixels, float scale)
{
    const float points = static_cast<float>(pixels) / scale;
    return points >= 0.0f && points < 4294967296.0f ? static_cast<unsigned int>(points) : 0;
}

} // namespace

bool readCharMapDescription(const SGDictionary& dict, const char* fntFile,
                            const std::string& folder, float scale,
                            CharMapDescription& description)
{
    for (const char* key : {"version", "textureFilename", "itemWidth", "itemHeight", "firstChar"})
    {
        if (dict.objectForKey(key) == nullptr)
        {
            SGLogError("label atlas %s: the font description has no \"%s\"", fntFile, key);
            return false;
        }
    }
    description.texturePath = folder + dict.valueForKey("textureFilename")->getCString();
    description.itemWidth = cellPoints(dict.valueForKey("itemWidth")->intValue(), scale);
    description.itemHeight = cellPoints(dict.valueForKey("itemHeight")->intValue(), scale);
    description.firstChar = static_cast<unsigned int>(dict.valueForKey("firstChar")->intValue());
    return true;
}

} // namespace engine2d
