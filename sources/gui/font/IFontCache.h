#pragma once

#include "gui/IObject.h"
#include "gui/gui_types.h"

namespace gui
{

class AtlasCache;
class ITexture;

// Rendered glyphs of one font in one glyph atlas of square cells.
class IFontCache : public IObject
{
public:
    // The glyph's record with one more user, its atlas rectangle, box and advance.
    virtual AtlasCache* acquireGlyph(unsigned int codePoint, int pixelSize, Atlasmap& atlas,
                                     Block& box, int& advance) = 0;
    // The advance, rendering the glyph when needed, without placing it or adding a user.
    virtual int getAdvance(unsigned int codePoint, int pixelSize) = 0;
    virtual ITexture* getTexture() const = 0;
    virtual void reset(int cellSize, int width, int height) = 0;
    virtual int getCellCount() const = 0;
};

} // namespace gui
