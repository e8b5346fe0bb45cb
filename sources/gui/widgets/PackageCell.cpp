/*
 * Draws a cell in three layers, background, icon and text, and flips its checked state when a
 * touch ends. Setters store what they are given and invalidate the cell; refreshContent then works
 * out the placement of the layers from the cell's screen block, and drawSelf draws them from back
 * to front.
 */
#include "gui/widgets/PackageCell.h"

#include "gui/manager/ui_settings.h"
#include "gui/widget/skin_images.h"

namespace gui
{

PackageCell* PackageCell::create()
{
    auto* widget = new PackageCell();
    widget->autorelease();
    return widget;
}

// Answers true for any point; the state does not change until onTouchEnded.
bool PackageCell::onTouchBegan(const engine2d::SGPoint&)
{
    return true;
}

void PackageCell::onTouchEnded(const engine2d::SGPoint&)
{
    setChecked(!getChecked());
    // Read after the flip, so the event tells the new state: a cell that was unchecked sends
    // EVENT_PACKAGECELL_CHECKED.
    fireEvent(getChecked() ? EVENT_PACKAGECELL_CHECKED : EVENT_PACKAGECELL_UNCHECKED);
}

void PackageCell::refreshContent()
{
    const int index = checkableBackgroundIndex(m_isEnabled, m_skinState, m_isChecked);
    m_currentImage.reset(chooseSkinImage(m_skin.get(), index, m_currentImage.get()));
    Block clip;
    const Block* parentClip = getParentClip(clip) ? &clip : nullptr;
    const Block block = getScreenBlock();
    placeImage(m_currentImage.get(), m_color, block, parentClip);
    m_currentPlacement = capturePlacement(m_currentImage.get());
    // The offset moves the corner and shrinks the block, so the far edges stay on the cell's. A
    // 100 x 40 cell at (20, 30) with offset (10, 5) gives the icon 90 x 35 at (30, 35).
    placeImage(m_iconImage.get(), m_color,
               {block.x + m_iconOffset.x, block.y + m_iconOffset.y, block.width - m_iconOffset.x,
                block.height - m_iconOffset.y},
               parentClip);
    if (m_textImage)
    {
        // The text keeps its own colour.
        m_textImage->setBlock({block.x + m_textOffset.x, block.y + m_textOffset.y,
                               block.width - m_textOffset.x, block.height - m_textOffset.y});
        if (parentClip != nullptr)
        {
            m_textImage->setClip(clip);
        }
    }
}

void PackageCell::drawSelf(IRenderBatch* batch)
{
    const float* matrix = getWorldMatrix();
    if (m_currentImage)
    {
        // Puts back the placement captured in refreshContent, so the background does not depend on
        // what was done to the image since.
        applyPlacement(m_currentImage.get(), m_currentPlacement);
        m_currentImage->drawTo(batch, matrix);
    }
    if (m_iconImage)
    {
        m_iconImage->drawTo(batch, matrix);
    }
    if (m_textImage)
    {
        m_textImage->drawTo(batch, matrix);
    }
}

void PackageCell::setIconPos(const engine2d::SGPoint& offset, bool scaled)
{
    m_iconOffset = scaled ? offset * getScaleFactor() : offset;
    Invalid();
}

void PackageCell::setTextPos(const engine2d::SGPoint& offset, bool scaled)
{
    m_textOffset = scaled ? offset * getScaleFactor() : offset;
    Invalid();
}

void PackageCell::setTextImage(ILabelImage* image)
{
    if (image == m_textImage.get())
    {
        return;
    }
    m_textImage.reset(image);
    if (image != nullptr)
    {
        // Left and top alignment makes the text start at the corner that the text offset sets.
        image->setHAlign(ha_left);
        image->setVAlign(va_top);
    }
    Invalid();
}

ILabelImage* PackageCell::getTextImage() const
{
    return m_textImage.get();
}

void PackageCell::setIconImage(IImage* image)
{
    m_iconImage.reset(image);
    Invalid();
}

IImage* PackageCell::getIconImage() const
{
    return m_iconImage.get();
}

} // namespace gui
