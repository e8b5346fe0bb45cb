#pragma once

#include "gui/IObject.h"
#include "gui/gui_types.h"

namespace gui
{

class IRenderBatch;
class ITexture;

// What widgets draw: a block to draw in, a clip rectangle, a tint colour and a texture. The
// base draws nothing; Image, Scale9Image and the text images emit quads into a render batch.
class IImage : public IObject
{
public:
    static constexpr Block kDefaultClip = {0.0f, 0.0f, 4096.0f, 4096.0f};

    virtual const Block& getBlock() const
    {
        return m_block;
    }
    virtual void setBlock(const Block& block)
    {
        m_block = block;
    }
    virtual const Block& getClip() const
    {
        return m_clip;
    }
    virtual void setClip(const Block& clip)
    {
        m_clip = clip;
    }
    virtual void setColor(const Color& color)
    {
        m_color = color;
    }
    virtual const Color& getColor() const
    {
        return m_color;
    }
    // Emits the image's quads; matrix (not owned, may be null) transforms them.
    virtual void drawTo(IRenderBatch*, const float*)
    {
    }
    virtual int getWidth() const
    {
        return 0;
    }
    virtual int getHeight() const
    {
        return 0;
    }
    // A copy owned by the caller, or null when the image cannot be copied.
    virtual IImage* newClone() const
    {
        return nullptr;
    }
    virtual void setTexture(ITexture*)
    {
    }
    virtual ITexture* getTexture() const
    {
        return nullptr;
    }
    virtual void flipX()
    {
    }
    virtual void flipY()
    {
    }

protected:
    Block m_block;
    Block m_clip = kDefaultClip;
    Color m_color = kColorWhite;
};

} // namespace gui
