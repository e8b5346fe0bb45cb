#pragma once

#include "core/menu_nodes/SGMenuItemLabel.h"

namespace engine2d
{

// A label item whose label is a character-map label.
class SGMenuItemAtlasFont : public SGMenuItemLabel
{
public:
    // Autoreleased; null when the character map cannot be loaded.
    static SGMenuItemAtlasFont* create(const char* text, const char* charMapFile,
                                       unsigned int itemWidth, unsigned int itemHeight,
                                       char startCharMap);
    static SGMenuItemAtlasFont* create(const char* text, const char* charMapFile,
                                       unsigned int itemWidth, unsigned int itemHeight,
                                       char startCharMap, SGObject* target,
                                       SEL_MenuHandler handler);

    bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, char startCharMap, SGObject* target,
                        SEL_MenuHandler handler);
};

} // namespace engine2d
