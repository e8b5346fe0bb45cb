/*
 * Lays out a text image together with the icon inside the button. The icon is chosen and placed
 * first, because the text layout needs its size and may move it; the placements are recorded last.
 * Plain buttons refresh through IconButton, while checkable ones use refreshAsCheckable, which
 * picks images by checked state as well.
 */
#include "gui/button/TextButton.h"

#include "gui/manager/ui_settings.h"
#include "gui/widget/skin_images.h"

namespace gui
{

namespace
{

// The laid-out text's width and height: a label image's text size, else one row.
void getTextSize(ITextImage* image, float& width, float& height)
{
    if (auto* label = dynamic_cast<ILabelImage*>(image))
    {
        width = static_cast<float>(label->getTextWidth(0));
        height = static_cast<float>(label->getTextHeight(0));
        return;
    }
    width = static_cast<float>(image->getLineWidth());
    height = static_cast<float>(image->getFontSize());
}

// Hover and down share an icon: checked gives 12 for both, unchecked 9. At rest it is 11 or 8, and
// a disabled button gets 7 whether checked or not.
int checkableIconIndex(bool isEnabled, int skinState, bool isChecked)
{
    if (!isEnabled)
    {
        return 7;
    }
    switch (skinState)
    {
    case 0:
        return isChecked ? 11 : 8;
    case 1:
    case 2:
        return isChecked ? 12 : 9;
    default:
        return 8;
    }
}

} // namespace

TextButton* TextButton::create()
{
    auto* widget = new TextButton();
    widget->autorelease();
    return widget;
}

void TextButton::setText(const std::wstring& text)
{
    // The text lives only in the image, so setTextImage has to come before setText.
    if (m_textImage)
    {
        m_textImage->setText(text);
        Invalid();
    }
}

void TextButton::setText(const std::string& text)
{
    if (m_textImage)
    {
        m_textImage->setText(text);
        Invalid();
    }
}

void TextButton::setTextImage(ITextImage* image)
{
    m_textImage.reset(image);
    Invalid();
}

ITextImage* TextButton::getTextImage() const
{
    return m_textImage.get();
}

void TextButton::setHAlign(int align)
{
    if (align != m_halign)
    {
        m_halign = align;
        Invalid();
    }
}

void TextButton::setVAlign(int align)
{
    if (align != m_valign)
    {
        m_valign = align;
        Invalid();
    }
}

void TextButton::setGap(int gap, bool scaled)
{
    // A gap of 5 at a scale factor of 1.5 is 7.5 and is stored as 7.
    const int value =
        scaled ? static_cast<int>(static_cast<float>(gap) * getScaleFactor()) : gap;
    if (value != m_gap)
    {
        m_gap = value;
        Invalid();
    }
}

void TextButton::setTextPos(float x, float y, bool scaled)
{
    const float factor = scaled ? getScaleFactor() : 1.0f;
    const engine2d::SGPoint offset(x * factor, y * factor);
    if (offset.x != m_textOffset.x || offset.y != m_textOffset.y)
    {
        m_textOffset = offset;
        Invalid();
    }
}

void TextButton::layoutText()
{
    if (!m_textImage)
    {
        return;
    }
    const engine2d::SGPoint p = getAbsPos(false);
    const float w = m_screenSize.width;
    const float h = m_screenSize.height;
    int iconWidth = 0;
    int iconHeight = 0;
    getScaledIconSize(iconWidth, iconHeight);
    const auto iw = static_cast<float>(iconWidth);
    const auto ih = static_cast<float>(iconHeight);
    float tw = 0.0f;
    float th = 0.0f;
    getTextSize(m_textImage.get(), tw, th);
    const auto gap = static_cast<float>(m_gap);
    // Starts from the image's present block, so for the top and bottom modes the text keeps its x
    // and y and only takes the button's size.
    Block text = m_textImage->getBlock();
    text.width = w;
    text.height = h;
    if (m_iconPosition == ip_manual)
    {
        text.x = p.x + m_textOffset.x;
        text.y = p.y + m_textOffset.y;
        if (m_icon)
        {
            m_icon->setBlock({p.x + m_iconOffset.x, p.y + m_iconOffset.y, iw, ih});
        }
    }
    else if (m_iconPosition == ip_left || m_iconPosition == ip_right)
    {
        float x0 = p.x;
        // Room left beside icon, gap and text. With width 200, icon 30, text 80 and gap 10 it is
        // 80; centred, the row starts at 40, so a left icon is at 40 and the text at 80. Left
        // alignment uses none of it, and a row wider than the button makes it negative.
        const float spare = w - (iw + tw + gap);
        if (m_halign == ha_right)
        {
            x0 += spare;
        }
        else if (m_halign == ha_center)
        {
            x0 += spare / 2.0f;
        }
        // The taller of icon and text decides how far the shared centre line stays from the edge.
        // With height 60, icon 30 and text 20 at the bottom, the line is at 45, the icon's top at
        // 30 and the text's at 35.
        const float mh = th > ih ? th : ih;
        float centre = p.y;
        if (m_valign == va_bottom)
        {
            centre = p.y + h - mh / 2.0f;
        }
        else if (m_valign == va_middle)
        {
            centre = p.y + h / 2.0f;
        }
        else if (m_valign == va_top)
        {
            centre = p.y + mh / 2.0f;
        }
        text.y = centre - th / 2.0f;
        const auto iconTop = centre - static_cast<float>(iconHeight / 2);
        if (m_iconPosition == ip_left)
        {
            if (m_icon)
            {
                m_icon->setBlock({x0, iconTop, iw, ih});
            }
            text.x = x0 + iw + gap;
        }
        else
        {
            text.x = x0;
            if (m_icon)
            {
                // For a right icon the order is reversed: in the same example the text starts at
                // 40 and the icon at 130.
                m_icon->setBlock({x0 + tw + gap, iconTop, iw, ih});
            }
        }
    }
    m_textImage->setBlock(text);
}

void TextButton::refreshContent()
{
    IconButton::refreshContent();
    layoutText();
    // The text layout may have moved the icon since IconButton recorded it.
    rememberPlacements();
}

void TextButton::refreshAsCheckable()
{
    chooseBackground(checkableBackgroundIndex(m_isEnabled, m_skinState, m_isChecked));
    layoutBackground();
    // Without a pressed matrix, getDrawMatrix gives the world matrix or null, so scaling has no
    // effect here.
    m_pressedMatrix = nullptr;
    chooseIcon(checkableIconIndex(m_isEnabled, m_skinState, m_isChecked));
    layoutIcon();
    layoutText();
    rememberPlacements();
}

void TextButton::drawSelf(IRenderBatch* batch)
{
    IconButton::drawSelf(batch);
    if (m_isEnabled && m_textImage)
    {
        m_textImage->drawTo(batch, getDrawMatrix());
    }
}

} // namespace gui
