/*
 * Manages what a layout draws behind its children: an optional image and an optional solid or
 * gradient colour layer. Each setting is stored in a member first and passed on to the renderer or
 * layer if one exists, so values set early take effect when the image is loaded or the colour type
 * is chosen. Changing the nine-slice mode or the colour type replaces the node and rebuilds it
 * from the stored members. Nodes are added and removed through SGNode's own functions, which
 * bypasses any override in Layout.
 */
#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/base/renderer_image.h"

namespace engine2d::ui
{

namespace
{

// Background image below the children, colour layers below the image.
constexpr int kBackGroundImageZ = -1;
constexpr int kBackGroundColorZ = -2;

// sgColor3B carries no alpha, so the layers are created fully opaque; their real opacity is set
// right afterwards from m_colorOpacity.
sgColor4B opaque(const sgColor3B& color)
{
    return sgColor4B{color.r, color.g, color.b, 255};
}

} // namespace

// Reads m_isBackGroundImageScale9 to choose the kind of renderer, so that flag must be final
// before the call. It overwrites m_backGroundImage without removing an earlier renderer, which is
// why callers make sure the pointer is null first.
void Layout::addBackGroundImageRenderer()
{
    m_backGroundImage = createImageRenderer(m_isBackGroundImageScale9);
    setRendererPreferredSize(m_backGroundImage, getSize());
    SGNode::addChild(m_backGroundImage, kBackGroundImageZ, kRendererTag);
    const SGSize size = getSize();
    m_backGroundImage->setPosition(SGPoint(size.width / 2, size.height / 2));
}

// Brings whichever background nodes exist to the current layout size. The image is placed at half
// the size, so a 200 by 100 layout puts it at (100, 50), while the colour layers only take the new
// content size.
void Layout::fitBackGround()
{
    const SGSize size = getSize();
    if (m_backGroundImage != nullptr)
    {
        m_backGroundImage->setPosition(SGPoint(size.width / 2, size.height / 2));
        setRendererPreferredSize(m_backGroundImage, size);
    }
    if (m_colorLayer != nullptr)
    {
        m_colorLayer->setContentSize(size);
    }
    if (m_gradientLayer != nullptr)
    {
        m_gradientLayer->setContentSize(size);
    }
}

// A null or empty name returns early and leaves the current image in place; removeBackGroundImage
// is the way to take it away. The renderer is created on first use and reused for later images.
void Layout::setBackGroundImage(const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    if (m_backGroundImage == nullptr)
    {
        addBackGroundImageRenderer();
    }
    m_backGroundImageFile = file;
    m_backGroundImageTextureType = type;
    loadImageIntoRenderer(m_backGroundImage, file, type, m_backGroundImageCapInsets);
    // Taken before the stretch: a nine-slice image's content size becomes the layout's.
    m_backGroundImageTextureSize = m_backGroundImage->getContentSize();
    // Loading can change the renderer's size, so the fit to the layout is applied again after it.
    setRendererPreferredSize(m_backGroundImage, getSize());
    const SGSize size = getSize();
    m_backGroundImage->setPosition(SGPoint(size.width / 2, size.height / 2));
    // The renderer may be new, so the stored tint and opacity are applied on each load.
    m_backGroundImage->setColor(m_backGroundImageColor);
    m_backGroundImage->setOpacity(m_backGroundImageOpacity);
}

// Swaps the renderer for one of the other kind and loads the stored image into it. With no image
// stored, the reload returns early and the empty renderer waits for the next setBackGroundImage.
void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (m_isBackGroundImageScale9 == enabled)
    {
        return;
    }
    if (m_backGroundImage != nullptr)
    {
        SGNode::removeChild(m_backGroundImage, true);
        m_backGroundImage = nullptr;
    }
    // Has to change before the renderer is created, since addBackGroundImageRenderer reads it.
    m_isBackGroundImageScale9 = enabled;
    addBackGroundImageRenderer();
    // Reload from a copy: setBackGroundImage stores the name it is given.
    const std::string file = m_backGroundImageFile;
    setBackGroundImage(file.c_str(), m_backGroundImageTextureType);
    setBackGroundImageCapInsets(m_backGroundImageCapInsets);
}

bool Layout::isBackGroundImageScale9Enabled() const
{
    return m_isBackGroundImageScale9;
}

// The insets are kept in the member as well, because loading an image and switching the nine-slice
// mode both apply them again.
void Layout::setBackGroundImageCapInsets(const SGRect& capInsets)
{
    m_backGroundImageCapInsets = capInsets;
    setRendererCapInsets(m_backGroundImage, capInsets);
}

const SGRect& Layout::getBackGroundImageCapInsets() const
{
    return m_backGroundImageCapInsets;
}

// Tint, opacity, cap insets and the nine-slice mode survive the removal and apply to the next
// image.
void Layout::removeBackGroundImage()
{
    if (m_backGroundImage == nullptr)
    {
        return;
    }
    SGNode::removeChild(m_backGroundImage, true);
    m_backGroundImage = nullptr;
    // If the name stayed, a later change of the nine-slice mode would load the removed image
    // again.
    m_backGroundImageFile.clear();
    m_backGroundImageTextureSize = SGSize();
}

const SGSize& Layout::getBackGroundImageTextureSize() const
{
    return m_backGroundImageTextureSize;
}

void Layout::setBackGroundImageColor(const sgColor3B& color)
{
    m_backGroundImageColor = color;
    if (m_backGroundImage != nullptr)
    {
        m_backGroundImage->setColor(color);
    }
}

const sgColor3B& Layout::getBackGroundImageColor() const
{
    return m_backGroundImageColor;
}

void Layout::setBackGroundImageOpacity(uint8_t opacity)
{
    m_backGroundImageOpacity = opacity;
    if (m_backGroundImage != nullptr)
    {
        m_backGroundImage->setOpacity(opacity);
    }
}

uint8_t Layout::getBackGroundImageOpacity() const
{
    return m_backGroundImageOpacity;
}

SGNode* Layout::getBackGroundImage() const
{
    return m_backGroundImage;
}

// Going from solid to gradient, for example, removes the colour layer and builds a gradient layer
// from the stored colours, vector and opacity. The solid colour stays in its member, so switching
// back restores it.
void Layout::setBackGroundColorType(LayoutBackGroundColorType type)
{
    if (m_colorType == type)
    {
        return;
    }
    // These checks look at the type being left, so they must run before m_colorType is
    // overwritten.
    if (m_colorLayer != nullptr &&
        (m_colorType == LAYOUT_COLOR_SOLID || m_colorType == LAYOUT_COLOR_NONE))
    {
        SGNode::removeChild(m_colorLayer, true);
        m_colorLayer = nullptr;
    }
    if (m_gradientLayer != nullptr &&
        (m_colorType == LAYOUT_COLOR_GRADIENT || m_colorType == LAYOUT_COLOR_NONE))
    {
        SGNode::removeChild(m_gradientLayer, true);
        m_gradientLayer = nullptr;
    }
    // For a type that is neither solid nor gradient, no layer is built and only the type is
    // recorded.
    m_colorType = type;
    if (type == LAYOUT_COLOR_SOLID)
    {
        m_colorLayer = SGLayerColor::create(opaque(m_backGroundColor));
        m_colorLayer->setContentSize(getSize());
        m_colorLayer->setOpacity(m_colorOpacity);
        m_colorLayer->setColor(m_backGroundColor);
        SGNode::addChild(m_colorLayer, kBackGroundColorZ, kRendererTag);
    }
    else if (type == LAYOUT_COLOR_GRADIENT)
    {
        m_gradientLayer =
            SGLayerGradient::create(opaque(m_gradientStartColor), opaque(m_gradientEndColor));
        m_gradientLayer->setContentSize(getSize());
        m_gradientLayer->setOpacity(m_colorOpacity);
        m_gradientLayer->setStartColor(m_gradientStartColor);
        m_gradientLayer->setEndColor(m_gradientEndColor);
        m_gradientLayer->setVector(m_gradientVector);
        SGNode::addChild(m_gradientLayer, kBackGroundColorZ, kRendererTag);
    }
}

LayoutBackGroundColorType Layout::getBackGroundColorType() const
{
    return m_colorType;
}

// This overload sets the solid colour only; the one taking two colours sets the gradient's ends,
// and neither touches the other's members.
void Layout::setBackGroundColor(const sgColor3B& color)
{
    m_backGroundColor = color;
    if (m_colorLayer != nullptr)
    {
        m_colorLayer->setColor(color);
    }
}

const sgColor3B& Layout::getBackGroundColor() const
{
    return m_backGroundColor;
}

void Layout::setBackGroundColor(const sgColor3B& startColor, const sgColor3B& endColor)
{
    m_gradientStartColor = startColor;
    if (m_gradientLayer != nullptr)
    {
        m_gradientLayer->setStartColor(startColor);
    }
    m_gradientEndColor = endColor;
    if (m_gradientLayer != nullptr)
    {
        m_gradientLayer->setEndColor(endColor);
    }
}

const sgColor3B& Layout::getBackGroundStartColor() const
{
    return m_gradientStartColor;
}

const sgColor3B& Layout::getBackGroundEndColor() const
{
    return m_gradientEndColor;
}

// Solid and gradient share this one opacity, so it carries over when the type changes. Only the
// layer of the current type is updated at once.
void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    m_colorOpacity = opacity;
    if (m_colorType == LAYOUT_COLOR_GRADIENT && m_gradientLayer != nullptr)
    {
        m_gradientLayer->setOpacity(opacity);
    }
    else if (m_colorType == LAYOUT_COLOR_SOLID && m_colorLayer != nullptr)
    {
        m_colorLayer->setOpacity(opacity);
    }
}

uint8_t Layout::getBackGroundColorOpacity() const
{
    return m_colorOpacity;
}

void Layout::setBackGroundColorVector(const SGPoint& vector)
{
    m_gradientVector = vector;
    if (m_gradientLayer != nullptr)
    {
        m_gradientLayer->setVector(vector);
    }
}

const SGPoint& Layout::getBackGroundColorVector() const
{
    return m_gradientVector;
}

SGLayerColor* Layout::getBackGroundColorLayer() const
{
    return m_colorLayer;
}

SGLayerGradient* Layout::getBackGroundGradientLayer() const
{
    return m_gradientLayer;
}

} // namespace engine2d::ui
