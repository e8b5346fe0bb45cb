/*
 * Turns touches into a clamped scroll offset and draws a bar that shows it. HScroll and VScroll
 * take the movement since the last point along their axis and pass it to moveBy(), which starts
 * the drag, updates the offset and calls the parent; the end of the touch closes the drag and
 * hides the bar. Separately, refreshContent() places the images through layoutImages(), and
 * drawSelf() draws them at those places. Content and view length determine both the offset range
 * and the thumb.
 */
#include "gui/scroll/Scroll.h"

#include "gui/image/IImage.h"

#include <algorithm>
#include <cmath>

namespace gui
{

Scroll::Scroll(int orientation) : m_orientation(orientation)
{
}

bool Scroll::isScrollWidget() const
{
    return true;
}

void Scroll::setContentLength(int length)
{
    if (length != m_contentLength)
    {
        m_contentLength = length;
        Invalid();
    }
}

int Scroll::getContentLength() const
{
    return m_contentLength;
}

// Stores the value without clamping it or telling the parent, so the caller keeps it in range and
// moves the content. With 10.6 stored, setOffset(10) changes nothing and the fraction stays.
void Scroll::setOffset(int offset)
{
    if (offset != static_cast<int>(m_offset))
    {
        m_offset = static_cast<float>(offset);
        Invalid();
    }
}

float Scroll::getOffset() const
{
    return m_offset;
}

void Scroll::setViewLength(int length)
{
    m_viewLength = length;
}

int Scroll::getViewLength() const
{
    return m_viewLength;
}

void Scroll::setTrackImage(IImage* image)
{
    if (image != m_trackImage.get())
    {
        m_trackImage.reset(image);
        Invalid();
    }
}

void Scroll::setThumbImage(IImage* image)
{
    if (image != m_thumbImage.get())
    {
        m_thumbImage.reset(image);
        Invalid();
    }
}

IImage* Scroll::getTrackImage() const
{
    return m_trackImage.get();
}

IImage* Scroll::getThumbImage() const
{
    return m_thumbImage.get();
}

void Scroll::setThickness(int thickness)
{
    m_thickness = thickness;
    Invalid();
}

int Scroll::getThickness() const
{
    return m_thickness;
}

bool Scroll::isHorizontal() const
{
    return m_orientation != 0;
}

bool Scroll::isDragging() const
{
    return m_isDragging;
}

bool Scroll::isShown() const
{
    return m_isShown;
}

float Scroll::getLastDelta() const
{
    return m_lastDelta;
}

engine2d::SGPoint Scroll::getLastPoint() const
{
    return m_lastPoint;
}

// The thumb takes the same share of the track as the view takes of the content. With a view of
// 200, content of 800 and offset 300, the length is 200 * 200 / 800 = 50 and the position 300 *
// 150 / 600 = 75. The early return also keeps both divisors above zero.
bool Scroll::getThumbMetrics(int& length, int& position) const
{
    if (m_contentLength <= 0 || m_contentLength <= m_viewLength)
    {
        return false;
    }
    length = m_viewLength * m_viewLength / m_contentLength;
    position = static_cast<int>(m_offset * static_cast<float>(m_viewLength - length) /
                                static_cast<float>(m_contentLength - m_viewLength));
    return true;
}

void Scroll::moveBy(const engine2d::SGPoint& point, float delta)
{
    Widget* owner = getParent();
    if (!m_isDragging)
    {
        // m_lastPoint stays at the start of the touch until the drag begins, so small moves add
        // up: at 2 units nothing happens, at 4 the drag starts and all 4 count.
        if (std::fabs(delta) < kDragThreshold)
        {
            return;
        }
        if (m_contentLength > m_viewLength && !m_isShown)
        {
            m_isShown = true;
            Invalid();
        }
        if (owner != nullptr)
        {
            owner->onScrollBegin();
        }
    }
    m_lastDelta = delta;
    m_lastPoint = point;
    const int range = m_contentLength - m_viewLength;
    float offset = m_offset;
    // With nothing to scroll the offset stays, yet the drag still begins and ends for the parent.
    if (range >= 1)
    {
        offset = std::min(std::max(m_offset + delta, 0.0f), static_cast<float>(range));
    }
    // The parent hears only of whole-unit changes: 10.0 + 1.6 stores 11.6 and reports 11.
    if (static_cast<int>(offset) != static_cast<int>(m_offset))
    {
        m_offset = offset;
        if (owner != nullptr)
        {
            if (isHorizontal())
            {
                owner->onScrollH(static_cast<int>(m_offset));
            }
            else
            {
                owner->onScrollV(static_cast<int>(m_offset));
            }
        }
    }
    // Set after the callbacks, so isDragging() is still false inside onScrollBegin() and the first
    // offset call.
    m_isDragging = true;
    Invalid();
}

bool Scroll::onTouchBegan(const engine2d::SGPoint& point)
{
    m_isDragging = false;
    m_lastDelta = 0.0f;
    m_lastPoint = point;
    return true;
}

void Scroll::onTouchEnded(const engine2d::SGPoint&)
{
    // A tap that never became a drag gives no onScrollEnd(). The flag is cleared after the call,
    // so isDragging() is still true inside it.
    if (m_isDragging && getParent() != nullptr)
    {
        getParent()->onScrollEnd();
    }
    m_isDragging = false;
    m_lastDelta = 0.0f;
    if (m_isShown)
    {
        m_isShown = false;
        Invalid();
    }
}

void Scroll::onTouchCancelled(const engine2d::SGPoint& point)
{
    onTouchEnded(point);
}

void Scroll::layoutImages()
{
    const engine2d::SGPoint origin = getAbsPos(false);
    const auto thickness = static_cast<float>(m_thickness);
    const auto view = static_cast<float>(m_viewLength);
    int thumbLength = 0;
    int thumbPosition = 0;
    const bool hasThumb = getThumbMetrics(thumbLength, thumbPosition);
    Block track;
    Block thumb;
    if (isHorizontal())
    {
        track = {origin.x, origin.y, view, thickness};
        thumb = {origin.x + static_cast<float>(thumbPosition), origin.y,
                 static_cast<float>(thumbLength), thickness};
    }
    else
    {
        // The bar lies left of its origin: x 300 with thickness 6 covers 294 to 300.
        track = {origin.x - thickness, origin.y, thickness, view};
        thumb = {origin.x - thickness, origin.y + static_cast<float>(thumbPosition), thickness,
                 static_cast<float>(thumbLength)};
    }
    if (m_trackImage)
    {
        m_trackImage->setBlock(track);
    }
    if (m_thumbImage && hasThumb)
    {
        m_thumbImage->setBlock(thumb);
    }
}

void Scroll::drawSelf(IRenderBatch* batch)
{
    if (!m_isShown)
    {
        return;
    }
    if (m_trackImage)
    {
        m_trackImage->drawTo(batch, getWorldMatrix());
    }
    int length = 0;
    int position = 0;
    if (m_thumbImage && getThumbMetrics(length, position))
    {
        m_thumbImage->drawTo(batch, getWorldMatrix());
    }
}

HScroll::HScroll() : Scroll(1)
{
}

HScroll* HScroll::create()
{
    auto* bar = new HScroll();
    bar->autorelease();
    return bar;
}

void HScroll::onTouchMoved(const engine2d::SGPoint& point)
{
    moveBy(point, getLastPoint().x - point.x);
}

void HScroll::refreshContent()
{
    layoutImages();
}

VScroll::VScroll() : Scroll(0)
{
}

VScroll* VScroll::create()
{
    auto* bar = new VScroll();
    bar->autorelease();
    return bar;
}

void VScroll::onTouchMoved(const engine2d::SGPoint& point)
{
    moveBy(point, getLastPoint().y - point.y);
}

void VScroll::refreshContent()
{
    layoutImages();
}

} // namespace gui
