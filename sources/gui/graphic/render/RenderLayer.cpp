/*
 * Sorts a frame's quads into buffers as images ask for them, then draws widgets in one pass and
 * glyphs in a second. A frame runs begin, getBuffer for its images, optionally upload, then draw.
 * m_usedBuffers and m_textures run in parallel, entry i of one belonging to entry i of the other,
 * so they must grow and empty together. Glyph buffers stay in their map from frame to frame, while
 * widget buffers go back to the free list.
 */
#include "gui/graphic/render/RenderLayer.h"

#include "gui/graphic/buffer/CBuffer.h"
#include "gui/graphic/gl_calls.h"
#include "gui/graphic/render/ui_rendering.h"
#include "gui/graphic/shader/IShader.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/manager/UIManager.h"

namespace gui
{

// A buffer sits in exactly one of the three containers, so it is released once.
RenderLayer::~RenderLayer()
{
    for (auto& entry : m_glyphBuffers)
    {
        entry.second->release();
    }
    for (CBuffer* buffer : m_usedBuffers)
    {
        buffer->release();
    }
    for (CBuffer* buffer : m_freeBuffers)
    {
        buffer->release();
    }
}

void RenderLayer::setCamera(ICamera* camera)
{
    m_camera.reset(camera);
}

void RenderLayer::setViewSize(const engine2d::SGSize& size)
{
    m_viewSize = size;
}

engine2d::SGSize RenderLayer::getViewSize() const
{
    return m_viewSize;
}

void RenderLayer::setWidgetShader(IShader* shader)
{
    m_widgetShader = shader;
}

void RenderLayer::setFontShader(IShader* shader)
{
    m_fontShader = shader;
}

void RenderLayer::begin()
{
    for (auto& entry : m_glyphBuffers)
    {
        entry.second->clear(0);
    }
    // Must come before m_usedBuffers is cleared, or the layer would lose its only pointers to
    // these buffers.
    m_freeBuffers.insert(m_freeBuffers.end(), m_usedBuffers.begin(), m_usedBuffers.end());
    for (CBuffer* buffer : m_freeBuffers)
    {
        buffer->clear(0);
    }
    m_textures.clear();
    m_usedBuffers.clear();
}

void RenderLayer::upload()
{
    for (auto& entry : m_glyphBuffers)
    {
        entry.second->upload();
    }
    for (CBuffer* buffer : m_usedBuffers)
    {
        buffer->upload();
    }
}

int RenderLayer::_drawRun(ITexture* texture, CBuffer* buffer, IShader* shader)
{
    // drawBuffer draws nothing without uploaded indices, so a buffer that upload() has not handled
    // yet is uploaded here.
    if (buffer->getUploadedIndexCount() == 0)
    {
        buffer->upload();
    }
    texture->bind(shader);
    buffer->bindAttributes(shader);
    const int drawCalls = drawBuffer(buffer);
    buffer->unbindAttributes(shader);
    texture->unbind(shader);
    return drawCalls;
}

void RenderLayer::draw()
{
    // Reset before the early return, so a draw without shaders reports 0 calls and not the
    // previous count.
    m_lastDrawCalls = 0;
    UIManager* manager = UIManager::sharedManager();
    IShader* widgetShader = m_widgetShader != nullptr ? m_widgetShader : manager->getWidgetShader();
    IShader* fontShader = m_fontShader != nullptr ? m_fontShader : manager->getFontShader();
    // Before the manager's init there is nothing to draw with.
    if (widgetShader == nullptr || fontShader == nullptr)
    {
        return;
    }

    beginUIRendering();
    setViewport(0, 0, static_cast<int>(m_viewSize.width), static_cast<int>(m_viewSize.height));
    glCalls().blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    widgetShader->begin();
    if (m_camera)
    {
        m_camera->apply(widgetShader);
    }
    for (std::size_t i = 0; i < m_usedBuffers.size(); ++i)
    {
        CBuffer* buffer = m_usedBuffers[i];
        ITexture* texture = m_textures[i];
        // Tested before the texture is touched, so an empty run does not trigger a load.
        if (buffer->getIndexCount() == 0)
        {
            continue;
        }
        if (!texture->isValid())
        {
            texture->ensureLoaded(nullptr);
        }
        m_lastDrawCalls += _drawRun(texture, buffer, widgetShader);
    }
    widgetShader->end();

    // The font shader's colour is not multiplied by its alpha, so the blend does it: red 1.0 at
    // alpha 0.25 over black gives 0.25, where a source factor of GL_ONE would give 1.0.
    glCalls().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fontShader->begin();
    if (m_camera)
    {
        m_camera->apply(fontShader);
    }
    for (auto& entry : m_glyphBuffers)
    {
        // The count is tested first, so the unretained texture key is not dereferenced when its
        // buffer is empty. Unlike a widget texture, an invalid atlas is skipped here and not
        // loaded.
        if (entry.second->getIndexCount() == 0 || !entry.first->isValid())
        {
            continue;
        }
        m_lastDrawCalls += _drawRun(entry.first, entry.second, fontShader);
    }
    fontShader->end();
    endUIRendering();
}

void RenderLayer::setOption(int)
{
}

CBuffer* RenderLayer::_getBuffer()
{
    if (m_freeBuffers.empty())
    {
        return new CBuffer();
    }
    CBuffer* buffer = m_freeBuffers.front();
    m_freeBuffers.pop_front();
    return buffer;
}

IBuffer* RenderLayer::getBuffer(ITexture* texture)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    if (texture->isFont())
    {
        // A texture seen for the first time gets a null entry, and the reference lets the new
        // buffer be stored straight into the map.
        CBuffer*& buffer = m_glyphBuffers[texture];
        if (buffer == nullptr)
        {
            buffer = new CBuffer();
        }
        return buffer;
    }
    // Only the latest run is compared, which keeps painter's order: textures A, A, B, A give three
    // runs, A, B, A. Adding the last image to the first run would draw it beneath B.
    if (!m_textures.empty() && m_textures.back() == texture)
    {
        return m_usedBuffers.back();
    }
    m_textures.push_back(texture);
    CBuffer* buffer = _getBuffer();
    m_usedBuffers.push_back(buffer);
    return buffer;
}

// Atlas textures are not in m_textures, so releasing and restoring touch their buffers but not the
// textures themselves.
void RenderLayer::releaseResources()
{
    for (auto& entry : m_glyphBuffers)
    {
        entry.second->clear(1);
    }
    for (CBuffer* buffer : m_usedBuffers)
    {
        buffer->clear(1);
    }
    for (CBuffer* buffer : m_freeBuffers)
    {
        buffer->clear(1);
    }
    for (ITexture* texture : m_textures)
    {
        // A texture with several runs is listed several times, so it can turn up here again after
        // its clear.
        if (texture->isValid())
        {
            texture->clear();
        }
    }
}

void RenderLayer::restoreResources()
{
    for (auto& entry : m_glyphBuffers)
    {
        entry.second->upload();
    }
    for (CBuffer* buffer : m_usedBuffers)
    {
        buffer->upload();
    }
    for (ITexture* texture : m_textures)
    {
        if (!texture->isValid())
        {
            texture->ensureLoaded(nullptr);
        }
    }
}

void RenderLayer::setClip(const Block* clip)
{
    m_clip = clip;
}

const Block* RenderLayer::getClip() const
{
    return m_clip;
}

// Shader overrides, the clip and the collected quads are not carried over.
IRenderBatch* RenderLayer::clone() const
{
    auto* layer = new RenderLayer();
    layer->setCamera(m_camera.get());
    layer->setViewSize(m_viewSize);
    return layer;
}

} // namespace gui
