#pragma once

#include "gui/IObject.h"
#include "gui/gui_types.h"

#include <cstdint>

namespace gui
{

class IShader;

// Textured, coloured quads of one texture batch, kept in client memory and uploaded to GL
// vertex and index buffers.
class IBuffer : public IObject
{
public:
    virtual void upload() = 0;
    // Mode 1 drops the GL buffers and trims the client arrays; any other mode empties the
    // client arrays and keeps their memory.
    virtual void clear(int mode) = 0;
    virtual int getIndexCount() const = 0;
    virtual int getUploadedIndexCount() const = 0;
    virtual const uint16_t* getIndexData() const = 0;
    // Appends a quad in opaque white, in one colour, or with a colour per corner (c1, c2
    // the lower edge from left to right, c3, c4 the upper edge from right to left).
    virtual void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip) = 0;
    virtual void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip,
                         const Color& color) = 0;
    virtual void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip,
                         const Color& c1, const Color& c2, const Color& c3, const Color& c4) = 0;
    virtual void bindAttributes(IShader* shader) = 0;
    virtual void unbindAttributes(IShader* shader) = 0;
    // Not owned; null clears.
    virtual void setMatrix(const float* matrix) = 0;
    virtual void setClip(const Block* clip) = 0;
    virtual void bindIndexBuffer() = 0;
    virtual void bindVertexBuffer() = 0;
    virtual void unbindVertexBuffer() = 0;
    virtual void unbindIndexBuffer() = 0;
};

} // namespace gui
