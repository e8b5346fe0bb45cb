#pragma once

#include "gui/IObject.h"
#include "gui/font/freetype_library.h"

#include <string>

namespace gui
{

class IFontCache;

// One font face that the font caches render glyphs from.
class IFont : public IObject
{
public:
    // A new cache over this font, owned by the caller.
    virtual IFontCache* createFontCache(int cellSize, int width, int height) = 0;
    // Null when the font could not be opened.
    virtual FT_Face getFace() const = 0;
    virtual void setFontFile(const std::string& path) = 0;
};

} // namespace gui
