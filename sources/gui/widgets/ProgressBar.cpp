/*
 * Shows a fraction as a fill image over a background. The setters store a value or an image and
 * invalidate the widget, and refreshContent turns the fraction into the width of the fill's block.
 */
#include "gui/widgets/ProgressBar.h"

#include "gui/widget/skin_images.h"

#include <algorithm>

namespace gui
{

ProgressBar* ProgressBar::create()
{
    auto* widget = new ProgressBar();
    widget->autorelease();
    return widget;
}

void ProgressBar::refreshContent()
{
    Block clip;
    const Block* parentClip = getParentClip(clip) ? &clip : nullptr;
    const Block block = getScreenBlock();
    placeImage(m_background.get(), m_color, block, parentClip);
    // The fill keeps the left edge and the full height: a bar 200 wide at 0.25 gets a fill block
    // 50 wide.
    placeImage(m_progress.get(), m_color, {block.x, block.y, block.width * m_percent, block.height},
               parentClip);
}

void ProgressBar::drawSelf(IRenderBatch* batch)
{
    if (m_background)
    {
        m_background->drawTo(batch, getWorldMatrix());
    }
    if (m_progress)
    {
        m_progress->drawTo(batch, getWorldMatrix());
    }
}

float ProgressBar::getPercent() const
{
    return m_percent;
}

void ProgressBar::setPercent(float percent)
{
    // 1.3 becomes 1 and -0.2 becomes 0. The value is stored before the event, so a listener that
    // calls getPercent gets the new one.
    m_percent = std::min(std::max(percent, 0.0f), 1.0f);
    Invalid();
    fireEvent(EVENT_PROGERSSBAR_PERCENT_CHANGED);
}

IImage* ProgressBar::getProgress() const
{
    return m_progress.get();
}

void ProgressBar::setProgress(IImage* image)
{
    m_progress.reset(image);
    Invalid();
}

IImage* ProgressBar::getBackground() const
{
    return m_background.get();
}

void ProgressBar::setBackground(IImage* image)
{
    m_background.reset(image);
    Invalid();
}

} // namespace gui
