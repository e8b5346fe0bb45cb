#pragma once

#include "core/base/Retained.h"
#include "gui/graphic/render/ICamera.h"
#include "gui/graphic/render/IRenderBatch.h"

#include <deque>
#include <map>
#include <vector>

namespace gui
{

class CBuffer;

// The render layer of a widget host. Ordinary images get one buffer per run of consecutive
// images on one texture, drawn in painter's order with premultiplied blending; glyphs go into
// one buffer per atlas texture, drawn after every ordinary image with straight alpha. Owns
// every buffer it made (recycled through a free list) and the camera; never retains textures.
class RenderLayer : public IRenderBatch
{
public:
    RenderLayer() = default;
    ~RenderLayer() override;

    void setCamera(ICamera* camera) override;
    void setViewSize(const engine2d::SGSize& size) override;
    engine2d::SGSize getViewSize() const override;
    void setWidgetShader(IShader* shader) override;
    void setFontShader(IShader* shader) override;
    void begin() override;
    void upload() override;
    void draw() override;
    void setOption(int value) override;
    IBuffer* getBuffer(ITexture* texture) override;
    void releaseResources() override;
    void restoreResources() override;
    void setClip(const Block* clip) override;
    const Block* getClip() const override;
    IRenderBatch* clone() const override;

    ICamera* getCamera() const
    {
        return m_camera.get();
    }
    // Draw calls made by the last draw.
    int getLastDrawCalls() const
    {
        return m_lastDrawCalls;
    }

private:
    CBuffer* _getBuffer();
    // Draws one buffer with its texture; returns the draw calls made.
    int _drawRun(ITexture* texture, CBuffer* buffer, IShader* shader);

    std::deque<CBuffer*> m_freeBuffers;
    std::vector<CBuffer*> m_usedBuffers;
    std::vector<ITexture*> m_textures;
    std::map<ITexture*, CBuffer*> m_glyphBuffers;
    engine2d::Retained<ICamera> m_camera;
    engine2d::SGSize m_viewSize;
    IShader* m_widgetShader = nullptr;
    IShader* m_fontShader = nullptr;
    const Block* m_clip = nullptr;
    int m_lastDrawCalls = 0;
};

} // namespace gui
