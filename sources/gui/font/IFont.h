#pragma once

#include "gui/IObject.h"

#include <string>

namespace engine2d
{
struct FontFace;
} // namespace engine2d

namespace gui
{

class IFontCache;

// One font face that the font caches render glyphs from.
class IFont : public IObject
{
public:
    // A new cache over this font, owned by the caller.
    virtual IFontCache* createFontCache(int cellSize, int width, int height) = 0;
    // The engine's text renderer's face for the font's name, the one its labels draw that name
    // with. Null when no font could be had at all.
    virtual engine2d::FontFace* getFace() const = 0;
    virtual void setFontFile(const std::string& path) = 0;
};

} // namespace gui
