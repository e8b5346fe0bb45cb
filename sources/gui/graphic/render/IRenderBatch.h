#pragma once

#include "gui/IObject.h"
#include "core/math/SGSize.h"
#include "gui/gui_types.h"

namespace gui
{

class IBuffer;
class ICamera;
class IShader;
class ITexture;

// Collects the quads of one frame of UI images, grouped by texture, and draws them.
class IRenderBatch : public IObject
{
public:
    virtual void setCamera(ICamera* camera) = 0;
    virtual void setViewSize(const engine2d::SGSize& size) = 0;
    virtual engine2d::SGSize getViewSize() const = 0;
    // Not retained; null means the UI manager's default.
    virtual void setWidgetShader(IShader* shader) = 0;
    virtual void setFontShader(IShader* shader) = 0;
    virtual void begin() = 0;
    virtual void upload() = 0;
    virtual void draw() = 0;
    // Kept for its place among the operations; does nothing.
    virtual void setOption(int value) = 0;
    // The buffer an image on the texture appends its quads to.
    virtual IBuffer* getBuffer(ITexture* texture) = 0;
    virtual void releaseResources() = 0;
    virtual void restoreResources() = 0;
    // Not owned; images pass it to the buffers they fill, where it overrides their own clip.
    virtual void setClip(const Block* clip) = 0;
    virtual const Block* getClip() const = 0;
    // A new layer with the same camera and view size, owned by the caller.
    virtual IRenderBatch* clone() const = 0;
};

} // namespace gui
