/*
 * Renders into textures: engine nodes that are redrawn while their image is held outside their
 * entry, and one-time grey snapshots of widget subtrees. An attached node is the key of its entry
 * in m_attached, where the later render pass finds the node together with its target. A snapshot
 * is drawn at once, or waits with its widget in m_renderTextures until renderDeferredSnapshots
 * takes the list. Both ways end in renderWidgetInto, which draws through a clone of m_layer, so
 * that layer must exist by then.
 */
#include "gui/node/WidgetNode.h"

#include "core/log/SGLog.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/renderer/RenderServices.h"
#include "core/sprite_nodes/SGSprite.h"
#include "gui/graphic/framebuffer/CGLFrameBuffer.h"
#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/graphic/shader/ui_shaders.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "gui/widget/Widget.h"

namespace gui
{

namespace
{

// Doubles from 1 until the value fits: 100 gives 128, 128 stays 128 and 0 gives 1.
unsigned int nextPowerOfTwo(unsigned int value)
{
    unsigned int power = 1;
    while (power < value)
    {
        power <<= 1;
    }
    return power;
}

} // namespace

Image* WidgetNode::attachSGNode(engine2d::SGNode* node, int width, int height)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    // A second call for the same node gets the first image back; its width and height are ignored.
    auto existing = m_attached.find(node);
    if (existing != m_attached.end())
    {
        return existing->second.image.get();
    }
    if (node->getParent() != nullptr && node->getParent() != this)
    {
        engine2d::SGLogError("widget node: cannot attach node %d, which has another parent",
                    node->getTag());
        return nullptr;
    }
    // Made before the node is added or an entry exists, so a failure leaves neither behind.
    engine2d::SGRenderTexture* renderTexture = engine2d::SGRenderTexture::create(width, height);
    if (renderTexture == nullptr)
    {
        engine2d::SGLogError("widget node: no %d x %d render texture for node %d", width, height,
                    node->getTag());
        return nullptr;
    }
    // Added as a child for its life cycle; the node never visits it but through the texture.
    if (node->getParent() == nullptr)
    {
        addChild(node);
    }
    AttachedInfo& entry = m_attached[node];
    entry.node.reset(node);
    entry.renderTexture.reset(renderTexture);
    entry.texture.reset(createTexture("rt", renderTexture->getSprite()->getTexture()));
    entry.image.reset(Image::create(entry.texture.get(), Pixmap{0, 0, width, height}));
    entry.image->flipY();
    return entry.image.get();
}

// Null matches no entry, as attachSGNode refuses it. A child of this node that has no entry is
// still removed.
void WidgetNode::detachSGNode(engine2d::SGNode* node)
{
    auto it = m_attached.find(node);
    if (it != m_attached.end())
    {
        m_attached.erase(it);
    }
    if (node != nullptr && node->getParent() == this)
    {
        removeChild(node);
    }
}

void WidgetNode::renderAttachedNodes()
{
    for (auto& entry : m_attached)
    {
        AttachedInfo& info = entry.second;
        // An image only the entry holds is shown nowhere.
        if (info.image->retainCount() <= 1)
        {
            continue;
        }
        // Clears to full transparency, so the last frame does not show through where the node
        // draws nothing.
        info.renderTexture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        info.node->visit();
        info.renderTexture->end();
    }
}

CTexture* WidgetNode::createRenderTexture(Widget* widget, bool deferred)
{
    if (widget == nullptr)
    {
        return nullptr;
    }
    const engine2d::SGSize size = widget->getSize(false);
    if (size.width < 1.0f || size.height < 1.0f)
    {
        engine2d::SGLogError("widget node: no snapshot of %s, whose size is %.0f x %.0f",
                    widget->getName().c_str(), size.width, size.height);
        return nullptr;
    }
    // Fractions are cut off: a widget of 100.7 x 40.2 gets 100 x 40, which without NPOT support
    // grows to 128 x 64.
    auto width = static_cast<unsigned int>(size.width);
    auto height = static_cast<unsigned int>(size.height);
    if (!engine2d::RenderServices::current()->supportsNPOT())
    {
        width = nextPowerOfTwo(width);
        height = nextPowerOfTwo(height);
    }
    // The namespace is needed: inside this class the plain name finds the method itself.
    CTexture* texture =
        gui::createRenderTexture(static_cast<int>(width), static_cast<int>(height));
    if (texture == nullptr)
    {
        return nullptr;
    }
    if (deferred)
    {
        // Holds both until the flush, so the caller may drop the widget or the texture before
        // then.
        m_renderTextures.emplace_back(engine2d::Retained<CTexture>(texture),
                                      engine2d::Retained<Widget>(widget));
    }
    else
    {
        widget->onInvalidChild();
        renderWidgetInto(widget, texture);
    }
    return texture;
}

Image* WidgetNode::createRenderImage(Widget* widget, bool deferred)
{
    CTexture* texture = createRenderTexture(widget, deferred);
    if (texture == nullptr)
    {
        return nullptr;
    }
    // The rectangle comes from the widget, not the texture, which may have been rounded up: 100 x
    // 40 out of 128 x 64 leaves the padding out.
    const engine2d::SGSize size = widget->getSize(false);
    return Image::create(texture, Pixmap{0, 0, static_cast<int>(size.width),
                                         static_cast<int>(size.height)});
}

void WidgetNode::renderDeferredSnapshots()
{
    if (m_renderTextures.empty())
    {
        return;
    }
    // Takes the list out first, so a snapshot asked for while a widget renders waits for the next
    // flush and cannot disturb the loop.
    auto pending = std::move(m_renderTextures);
    // A moved-from vector is valid but not guaranteed empty.
    m_renderTextures.clear();
    for (auto& snapshot : pending)
    {
        renderWidgetInto(snapshot.second.get(), snapshot.first.get());
    }
}

void WidgetNode::renderWidgetInto(Widget* widget, CTexture* texture)
{
    const engine2d::SGPoint origin = widget->getAbsPos(false);
    const auto width = static_cast<float>(texture->getWidth());
    const auto height = static_cast<float>(texture->getHeight());

    auto* camera = new CCamera();
    // The view starts at the widget's own position and spans the texture's size: a widget at (30,
    // 50) with a 128 x 64 texture is seen through x 30 to 158 and y 50 to 114.
    camera->setOrtho(origin.x, origin.x + width, origin.y, origin.y + height, -1.0f, 1.0f);
    // The camera, shaders and view size set below go to a clone, so the layer that shows the tree
    // keeps its own.
    auto layer = engine2d::Retained<IRenderBatch>::adopt(m_layer->clone());
    layer->setCamera(camera);
    camera->release();
    auto widgetShader = engine2d::Retained<IShader>::adopt(new GreyWidgetShader());
    auto fontShader = engine2d::Retained<IShader>::adopt(new GreyFontShader());
    layer->setWidgetShader(widgetShader.get());
    layer->setFontShader(fontShader.get());
    layer->setViewSize(engine2d::SGSize(width, height));

    // The widget fills the batch first; drawing waits until the frame buffer is bound to the
    // texture. If binding fails, nothing is drawn.
    layer->begin();
    widget->render(layer.get());
    layer->upload();
    auto frameBuffer = engine2d::Retained<CGLFrameBuffer>::adopt(new CGLFrameBuffer());
    if (frameBuffer->begin(texture))
    {
        layer->draw();
        frameBuffer->end();
    }
}

} // namespace gui
