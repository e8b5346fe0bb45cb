/*
 * Adds a second skin image, the icon, to the button's background. A refresh lets Button do its
 * part, then chooses the icon for the state and places it by the position mode. Setters ask for a
 * new refresh only when a value really changes. The icon scale is read once, at construction,
 * while offsets use the scale factor current when they are set.
 */
#include "gui/button/IconButton.h"

#include "gui/manager/ui_settings.h"
#include "gui/widget/skin_images.h"

namespace gui
{

namespace
{

// Icons follow the four backgrounds in the skin: an enabled button takes 5, 6 or 7 for normal,
// hover or down.
int iconIndex(bool isEnabled, int skinState)
{
    if (!isEnabled)
    {
        return 4;
    }
    switch (skinState)
    {
    case kSkinStateHover:
        return 6;
    case kSkinStateDown:
        return 7;
    default:
        return 5;
    }
}

} // namespace

IconButton::IconButton() : m_iconScale(getScaleFactor())
{
}

IconButton* IconButton::create()
{
    auto* widget = new IconButton();
    widget->autorelease();
    return widget;
}

void IconButton::setIconPos(int mode)
{
    if (mode != m_iconPosition)
    {
        m_iconPosition = mode;
        Invalid();
    }
}

void IconButton::setIconPos(float x, float y, bool scaled)
{
    // With a scale factor of 1.5, an offset of (10, 4) is stored as (15, 6); unscaled it stays as
    // given.
    const float factor = scaled ? getScaleFactor() : 1.0f;
    const engine2d::SGPoint offset(x * factor, y * factor);
    if (offset.x != m_iconOffset.x || offset.y != m_iconOffset.y)
    {
        m_iconOffset = offset;
        Invalid();
    }
}

void IconButton::chooseIcon(int index)
{
    m_icon.reset(chooseSkinImage(m_skin.get(), index, m_icon.get()));
}

void IconButton::getScaledIconSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_icon)
    {
        // Truncated to whole units: a width of 25 at scale 0.5 gives 12, where layoutIcon works
        // with 12.5.
        width = static_cast<int>(static_cast<float>(m_icon->getWidth()) * m_iconScale);
        height = static_cast<int>(static_cast<float>(m_icon->getHeight()) * m_iconScale);
    }
}

void IconButton::layoutIcon()
{
    if (!m_icon)
    {
        return;
    }
    const engine2d::SGPoint p = getAbsPos(false);
    const float w = m_screenSize.width;
    const float h = m_screenSize.height;
    const float iw = static_cast<float>(m_icon->getWidth()) * m_iconScale;
    const float ih = static_cast<float>(m_icon->getHeight()) * m_iconScale;
    m_icon->setColor(m_color);
    // The icon touches the named side and is centred along it: in a button 60 high, a left icon 20
    // high starts 20 below the top. An unknown mode leaves the block as it was.
    switch (m_iconPosition)
    {
    case ip_left:
        m_icon->setBlock({p.x, p.y + (h - ih) / 2.0f, iw, ih});
        break;
    case ip_top:
        m_icon->setBlock({p.x + (w - iw) / 2.0f, p.y, iw, ih});
        break;
    case ip_right:
        m_icon->setBlock({p.x + w - iw, p.y + (h - ih) / 2.0f, iw, ih});
        break;
    case ip_bottom:
        // Centred, as the game's layouts expect.
        m_icon->setBlock({p.x + (w - iw) / 2.0f, p.y + (h - ih) / 2.0f, iw, ih});
        break;
    case ip_manual:
        m_icon->setBlock({p.x + m_iconOffset.x, p.y + m_iconOffset.y, iw, ih});
        break;
    default:
        break;
    }
}

void IconButton::refreshContent()
{
    Button::refreshContent();
    chooseIcon(iconIndex(m_isEnabled, m_skinState));
    layoutIcon();
    // Button's refresh has already recorded placements, but before this icon was chosen and laid
    // out, so they must be taken again.
    rememberPlacements();
}

void IconButton::rememberPlacements()
{
    Button::rememberPlacements();
    m_iconPlacement = capturePlacement(m_icon.get());
}

void IconButton::drawSelf(IRenderBatch* batch)
{
    Button::drawSelf(batch);
    if (m_isEnabled && m_icon)
    {
        applyPlacement(m_icon.get(), m_iconPlacement);
        // Uses the same matrix as the background, so both shrink together while pressed.
        m_icon->drawTo(batch, getDrawMatrix());
    }
}

} // namespace gui
