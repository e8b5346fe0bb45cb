/*
 * Draws one image through a single child renderer, which is a plain sprite or a nine-slice sprite
 * according to m_isScale9. Loading records the image's name and type, hands them to the renderer,
 * measures the result, then fits, anchors, flips and tints it. fitImage decides which way the size
 * flows: from the image to the widget when the content size is ignored, otherwise from the widget
 * to the renderer. Switching modes discards the renderer and builds another from the stored name,
 * type and cap insets.
 */
#include "extension/ui/widgets/ImageView.h"

#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/ui/base/renderer_image.h"

namespace engine2d::ui
{

ImageView* ImageView::create()
{
    return createInitialised<ImageView>([](ImageView* widget) { return widget->init(); });
}

void ImageView::createRenderers()
{
    m_imageRenderer = createImageRenderer(false);
    SGNode::addChild(m_imageRenderer, -1, kRendererTag);
}

void ImageView::loadTexture(const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    m_textureFile = file;
    m_textureType = type;
    loadImageIntoRenderer(m_imageRenderer, file, type, m_capInsets);
    // Measured before fitImage, which takes it either as the widget's size or as the base for
    // scaling.
    m_imageTextureSize = m_imageRenderer->getContentSize();
    fitImage();
    reapplyAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    applyColorAndOpacityToRenderer(m_imageRenderer);
}

void ImageView::setTextureRect(const SGRect& rect)
{
    if (!m_isScale9)
    {
        // The cast relies on m_isScale9 matching the kind of renderer made last.
        static_cast<SGSprite*>(m_imageRenderer)->setTextureRect(rect);
    }
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (m_isScale9 == enabled)
    {
        return;
    }
    m_isScale9 = enabled;
    SGNode::removeChild(m_imageRenderer, true);
    m_imageRenderer = createImageRenderer(enabled);
    // A copy, because loadTexture assigns m_textureFile from its argument and must not read from
    // that string's own buffer. With no image loaded yet the name is empty, and loadTexture
    // returns at once.
    const std::string file = m_textureFile;
    loadTexture(file.c_str(), m_textureType);
    SGNode::addChild(m_imageRenderer, -1, kRendererTag);
    applyScale9SizeMode(enabled, m_previousIgnoreSize);
    setCapInsets(m_capInsets);
}

bool ImageView::isScale9Enabled() const
{
    return m_isScale9;
}

void ImageView::setCapInsets(const SGRect& capInsets)
{
    m_capInsets = capInsets;
    setRendererCapInsets(m_imageRenderer, capInsets);
}

const SGRect& ImageView::getCapInsets() const
{
    return m_capInsets;
}

void ImageView::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    m_imageRenderer->setAnchorPoint(anchorPoint);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreContentAdaptWithSizeUnlessScale9(ignore, m_isScale9, m_previousIgnoreSize);
}

const SGSize& ImageView::getContentSize() const
{
    return m_imageTextureSize;
}

SGNode* ImageView::getVirtualRenderer()
{
    return m_imageRenderer;
}

const char* ImageView::getDescription() const
{
    return "ImageView";
}

void ImageView::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitImage();
}

void ImageView::fitImage()
{
    if (m_imageRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        // While its size is ignored, a nine-slice image changes neither the widget's size nor its
        // own scale.
        if (!m_isScale9)
        {
            m_imageRenderer->setScale(1.0f);
            setSizeValue(m_imageTextureSize);
        }
        return;
    }
    if (m_isScale9)
    {
        setRendererPreferredSize(m_imageRenderer, getSize());
    }
    else
    {
        scaleRendererToSize(m_imageRenderer, m_imageTextureSize);
    }
}

void ImageView::updateFlippedX()
{
    flipRendererX(m_imageRenderer, isFlipX());
}

void ImageView::updateFlippedY()
{
    flipRendererY(m_imageRenderer, isFlipY());
}

void ImageView::updateRendererColor()
{
    applyColorToRenderer(m_imageRenderer);
}

void ImageView::updateRendererOpacity()
{
    applyOpacityToRenderer(m_imageRenderer);
}

void ImageView::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_imageRenderer);
}

Widget* ImageView::newInstanceForClone()
{
    return create();
}

void ImageView::copyTypeProperties(Widget* model)
{
    auto* image = dynamic_cast<ImageView*>(model);
    if (image == nullptr)
    {
        return;
    }
    // Set before setScale9Enabled, which hands it to applyScale9SizeMode.
    m_previousIgnoreSize = image->m_previousIgnoreSize;
    setScale9Enabled(image->m_isScale9);
    loadTexture(image->m_textureFile.c_str(), image->m_textureType);
    setCapInsets(image->m_capInsets);
}

} // namespace engine2d::ui
