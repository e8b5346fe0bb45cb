#pragma once

#include <string>

namespace engine2d
{

class SGDictionary;

// What a character-map font description (a property list) says: the map image, the cell size
// in points and the character of the first cell.
struct CharMapDescription
{
    std::string texturePath;
    unsigned int itemWidth = 0;
    unsigned int itemHeight = 0;
    unsigned int firstChar = 0;
};

// Reads the description of fntFile (named in the log) from dict: the image path relative to
// folder, the cell size in pixels divided by scale. False, after logging, when a key is
// missing; description is then left as it was.
bool readCharMapDescription(const SGDictionary& dict, const char* fntFile,
                            const std::string& folder, float scale,
                            CharMapDescription& description);

} // namespace engine2d
