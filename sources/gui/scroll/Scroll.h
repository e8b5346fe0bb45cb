#pragma once

#include "gui/scroll/IScroll.h"

namespace gui
{

// A scroll bar: the child of the widget whose content it scrolls (its owner). It takes part
// in every touch that starts inside the owner, turns finger movement beyond a threshold into
// a clamped offset, tells the owner about offsets and the start and end of a drag, and draws
// a track and a thumb while a drag is under way. Retains its two images.
class Scroll : public IScroll
{
public:
    // Movement along the axis, in screen units, below which a touch does not start a drag.
    static constexpr float kDragThreshold = 3.5f;

    bool isScrollWidget() const override;
    void drawSelf(IRenderBatch* batch) override;
    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchEnded(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;

    void setContentLength(int length);
    int getContentLength() const;
    // Compared with the offset truncated to an integer.
    void setOffset(int offset);
    float getOffset() const;
    // No refresh.
    void setViewLength(int length);
    int getViewLength() const;
    void setTrackImage(IImage* image);
    void setThumbImage(IImage* image);
    IImage* getTrackImage() const;
    IImage* getThumbImage() const;
    void setThickness(int thickness);
    int getThickness() const;
    bool isHorizontal() const;
    bool isDragging() const override;
    bool isShown() const;
    float getLastDelta() const;

    // The thumb's length and position along the track; false when there is nothing to
    // scroll (content no longer than the view, or no content), so no thumb is drawn.
    bool getThumbMetrics(int& length, int& position) const;

protected:
    explicit Scroll(int orientation);

    // One move of the touch; delta is the movement since the last point along the axis,
    // positive when the finger moves left or up.
    void moveBy(const engine2d::SGPoint& point, float delta);
    void layoutImages();
    engine2d::SGPoint getLastPoint() const;

private:
    int m_orientation;
    bool m_isDragging = false;
    int m_contentLength = 0;
    engine2d::Retained<IImage> m_trackImage;
    engine2d::Retained<IImage> m_thumbImage;
    int m_thickness = 0;
    bool m_isShown = false;
    engine2d::SGPoint m_lastPoint;
    float m_offset = 0.0f;
    float m_lastDelta = 0.0f;
    int m_viewLength = 0;
};

// A scroll bar along x.
class HScroll : public Scroll
{
public:
    // Autoreleased.
    static HScroll* create();

    void onTouchMoved(const engine2d::SGPoint& point) override;
    void refreshContent() override;

protected:
    HScroll();
};

// A scroll bar along y, drawn in the strip of its thickness left of its position.
class VScroll : public Scroll
{
public:
    // Autoreleased.
    static VScroll* create();

    void onTouchMoved(const engine2d::SGPoint& point) override;
    void refreshContent() override;

protected:
    VScroll();
};

} // namespace gui
