/*
 * Shows a percentage of an image by narrowing its renderer, while the edge it grows from stays in
 * place. Three values work together: m_barTextureSize is the whole image, m_totalLength is the
 * length at 100 percent, and m_percent is the share shown. loadTexture measures the image, orients
 * the renderer, fits it and then cuts it, and that order matters because each step uses the result
 * of an earlier one. A plain sprite is cut through its texture rectangle, whereas a nine-slice
 * sprite is given a smaller preferred size.
 */
#include "extension/ui/widgets/LoadingBar.h"

#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/ui/base/renderer_image.h"

namespace engine2d::ui
{

LoadingBar* LoadingBar::create()
{
    return createInitialised<LoadingBar>([](LoadingBar* widget) { return widget->init(); });
}

void LoadingBar::createRenderers()
{
    m_barRenderer = createImageRenderer(false);
    // Anchored at the left edge, which matches the initial direction.
    m_barRenderer->setAnchorPoint(SGPoint(0, 0.5f));
    SGNode::addChild(m_barRenderer, -1, kRendererTag);
}

void LoadingBar::orientRenderer()
{
    const bool isRight = m_direction == LoadingBarTypeRight;
    // The anchor sits on the edge the bar grows from, so a change of width moves just the opposite
    // edge.
    m_barRenderer->setAnchorPoint(isRight ? SGPoint(1, 0.5f) : SGPoint(0, 0.5f));
    if (!m_isScale9)
    {
        // showPercent keeps the left part of the texture; mirroring the sprite puts that part's
        // start at the right edge.
        static_cast<SGSprite*>(m_barRenderer)->setFlipX(isRight);
    }
}

void LoadingBar::setDirection(int direction)
{
    if (m_direction == direction)
    {
        return;
    }
    m_direction = direction;
    if (direction != LoadingBarTypeLeft && direction != LoadingBarTypeRight)
    {
        return;
    }
    orientRenderer();
    // Half the length to either side of the centre: with a length of 200, a left bar is placed at
    // -100 and a right bar at 100.
    const float x = m_totalLength * (direction == LoadingBarTypeRight ? 0.5f : -0.5f);
    m_barRenderer->setPosition(SGPoint(x, 0));
}

int LoadingBar::getDirection() const
{
    return m_direction;
}

void LoadingBar::loadTexture(const char* file, TextureResType type)
{
    if (file == nullptr || file[0] == '\0')
    {
        return;
    }
    m_textureFile = file;
    m_textureType = type;
    loadImageIntoRenderer(m_barRenderer, file, type, m_capInsets);
    applyColorAndOpacityToRenderer(m_barRenderer);
    // Taken while the image is still whole. After showPercent has cut the sprite, its own size
    // could no longer serve as the full size.
    m_barTextureSize = m_barRenderer->getContentSize();
    if (m_direction == LoadingBarTypeLeft || m_direction == LoadingBarTypeRight)
    {
        orientRenderer();
    }
    fitBar();
    // A new image comes in whole: cut it to the percent set before.
    showPercent();
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (m_isScale9 == enabled)
    {
        return;
    }
    m_isScale9 = enabled;
    SGNode::removeChild(m_barRenderer, true);
    m_barRenderer = createImageRenderer(enabled);
    // A copy, because loadTexture assigns m_textureFile from its argument.
    const std::string file = m_textureFile;
    loadTexture(file.c_str(), m_textureType);
    SGNode::addChild(m_barRenderer, -1, kRendererTag);
    applyScale9SizeMode(enabled, m_previousIgnoreSize);
    setCapInsets(m_capInsets);
    // Shows the stored percent again, now that the size mode and cap insets of the new renderer
    // are settled.
    setPercent(m_percent);
}

bool LoadingBar::isScale9Enabled() const
{
    return m_isScale9;
}

void LoadingBar::setCapInsets(const SGRect& capInsets)
{
    m_capInsets = capInsets;
    setRendererCapInsets(m_barRenderer, capInsets);
}

const SGRect& LoadingBar::getCapInsets() const
{
    return m_capInsets;
}

void LoadingBar::setPercent(int percent)
{
    if (percent < 0 || percent > 100)
    {
        return;
    }
    m_percent = percent;
    showPercent();
}

void LoadingBar::showPercent()
{
    // Without a length (no image, no size) there is nothing to cut yet: the next image
    // shows the stored percent.
    if (m_totalLength <= 0)
    {
        return;
    }
    const float ratio = static_cast<float>(m_percent) / 100.0f;
    if (m_isScale9)
    {
        // A nine-slice bar is resized, not cut, so it keeps its caps: a length of 200 at 25
        // percent gives a width of 50.
        setRendererPreferredSize(m_barRenderer, SGSize(m_totalLength * ratio, getSize().height));
        return;
    }
    auto* sprite = static_cast<SGSprite*>(m_barRenderer);
    // Starting from the current rectangle keeps its origin and height, which matters when the
    // image is part of a larger texture. The width comes from the whole image, so calls do not
    // compound: for an image 120 wide, 25 percent gives 30, and 50 percent after that gives 60.
    SGRect rect = sprite->getTextureRect();
    rect.size.width = m_barTextureSize.width * ratio;
    sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
}

int LoadingBar::getPercent() const
{
    return m_percent;
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreContentAdaptWithSizeUnlessScale9(ignore, m_isScale9, m_previousIgnoreSize);
}

const SGSize& LoadingBar::getContentSize() const
{
    return m_barTextureSize;
}

SGNode* LoadingBar::getVirtualRenderer()
{
    return m_barRenderer;
}

const char* LoadingBar::getDescription() const
{
    return "LoadingBar";
}

void LoadingBar::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitBar();
}

void LoadingBar::fitBar()
{
    if (m_barRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        // A nine-slice bar whose size is ignored keeps its earlier length and size.
        if (!m_isScale9)
        {
            m_totalLength = m_barTextureSize.width;
            m_barRenderer->setScale(1.0f);
            setSizeValue(m_barTextureSize);
        }
    }
    else
    {
        m_totalLength = getSize().width;
        if (m_isScale9)
        {
            // The percent is applied here as well, so a resize keeps the proportion: a new width
            // of 300 at 40 percent gives 120.
            setRendererPreferredSize(
                m_barRenderer,
                SGSize(m_totalLength * static_cast<float>(m_percent) / 100.0f, getSize().height));
        }
        else
        {
            // Scaled by the whole image's size, not the cut one; otherwise a half-full bar would
            // be stretched over the full length.
            scaleRendererToSize(m_barRenderer, m_barTextureSize);
            // Without an image the bar keeps its position.
            if (m_barTextureSize.width <= 0 || m_barTextureSize.height <= 0)
            {
                return;
            }
        }
    }
    if (m_direction == LoadingBarTypeRight)
    {
        m_barRenderer->setPosition(SGPoint(m_totalLength * 0.5f, 0));
    }
    else if (m_direction == LoadingBarTypeLeft)
    {
        m_barRenderer->setPosition(SGPoint(m_totalLength * -0.5f, 0));
    }
}

void LoadingBar::updateRendererColor()
{
    applyColorToRenderer(m_barRenderer);
}

void LoadingBar::updateRendererOpacity()
{
    applyOpacityToRenderer(m_barRenderer);
}

void LoadingBar::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_barRenderer);
}

Widget* LoadingBar::newInstanceForClone()
{
    return create();
}

void LoadingBar::copyTypeProperties(Widget* model)
{
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (bar == nullptr)
    {
        return;
    }
    // Must come before setScale9Enabled, which passes it to applyScale9SizeMode.
    m_previousIgnoreSize = bar->m_previousIgnoreSize;
    setScale9Enabled(bar->m_isScale9);
    loadTexture(bar->m_textureFile.c_str(), bar->m_textureType);
    setCapInsets(bar->m_capInsets);
    setPercent(bar->m_percent);
    // Comes after the load, since the position it works out depends on m_totalLength.
    setDirection(bar->m_direction);
}

} // namespace engine2d::ui
