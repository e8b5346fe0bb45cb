/*
 * Gives a layout a window onto content larger than itself, using a clipping view and a container
 * that it moves. Drag, auto-scroll and bounce all change the position of that one container; flags
 * tell update() which of the last two is running, and a new press stops both. The limits depend on
 * the view's size and are renewed whenever it changes. Child and node calls on the view are handed
 * on to the container, so the container has to exist before they are used.
 */
#pragma once

#include "extension/ui/base/Layout.h"
#include "extension/ui/scroll/UIScrollInterface.h"

namespace engine2d::ui
{

// With SCROLLVIEW_DIR_NONE, scrollContainerBy() still fires the scrolling event but moves nothing.
enum ScrollViewDir
{
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2,
    SCROLLVIEW_DIR_BOTH = 3,
};

// The scrolling event goes out with each scrollContainerBy() call. A scroll-to event tells that an
// edge of the content was cut at its drag limit or found inside the view by the bounce test; a
// bounce event tells that the bounce has brought that edge back to the border. One move can send
// several of them.
enum ScrollviewEventType
{
    SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM = 1,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT = 2,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT = 3,
    SCROLLVIEW_EVENT_SCROLLING = 4,
    SCROLLVIEW_EVENT_BOUNCE_TOP = 5,
    SCROLLVIEW_EVENT_BOUNCE_BOTTOM = 6,
    SCROLLVIEW_EVENT_BOUNCE_LEFT = 7,
    SCROLLVIEW_EVENT_BOUNCE_RIGHT = 8,
};

// The scroll view's content: a layout anchored at (0, 0) whose children measure their
// percentages against the visible view, not against the larger container.
class ScrollInnerContainer : public Layout
{
public:
    static ScrollInnerContainer* create();
    const SGSize& getLayoutSize() override;
};

// A clipping layout showing part of a larger inner container that drags vertically,
// horizontally or both, with bounce-back past the edges, inertia after release, animated
// and immediate scrolling to named places, and scroll events. Everything added to the view
// goes into the inner container. Positions in points, times in seconds.
class ScrollView : public Layout, public UIScrollInterface
{
public:
    ScrollView();
    ~ScrollView() override;

    // Use this rather than the bare constructor, which leaves m_innerContainer null while other
    // methods use it unchecked.
    static ScrollView* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    virtual void setDirection(int direction);
    int getDirection() const;
    ScrollInnerContainer* getInnerContainer() const;
    // Sides smaller than the view's are raised to them; the top edge stays where it was.
    void setInnerContainerSize(const SGSize& size);
    const SGSize& getInnerContainerSize() const;
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const;
    void setInertiaScrollEnabled(bool enabled);
    bool isInertiaScrollEnabled() const;
    // Events ScrollviewEventType; the target is not retained.
    void addEventListenerScrollView(SGObject* target, SEL_WidgetEvent selector);

    // A time of 0 or less jumps there at once.
    void scrollToBottom(float time, bool attenuated);
    // When attenuated is true the speed falls to 0 towards the end of the time; otherwise it is
    // constant.
    void scrollToTop(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    // 0 percent shows the top and 100 percent the bottom; horizontally 0 is the left end and 100
    // the right.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const SGPoint& percent, float time, bool attenuated);
    // The jumps set the position directly and send none of the scroll events.
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const SGPoint& percent);

    // Whether the whole offset was applied.
    virtual bool scrollContainerBy(float x, float y);
    bool isAutoScrolling() const;
    bool isBouncing() const;

    // ----- Children go to the inner container
    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    void removeChild(SGNode* child) override;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    SGArray* getChildren() const override;
    unsigned int getChildrenCount() const override;
    SGNode* getChildByTag(int tag) const override;
    Widget* getChildByName(const char* name) override;
    void addNode(SGNode* node, int zOrder, int tag) override;
    SGNode* getNodeByTag(int tag) override;
    SGArray* getNodes() override;
    void removeNode(SGNode* node) override;
    void removeNodeByTag(int tag) override;
    void removeAllNodes() override;
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;
    const char* getDescription() const override;

    // ----- Touch
    bool onTouchBegan(SGTouch* touch, SGEvent* event) override;
    void onTouchMoved(SGTouch* touch, SGEvent* event) override;
    void onTouchEnded(SGTouch* touch, SGEvent* event) override;
    void onTouchCancelled(SGTouch* touch, SGEvent* event) override;
    void checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint) override;
    void handleScrollPress(const SGPoint& worldPoint) override;
    void handleScrollMove(const SGPoint& worldPoint) override;
    void handleScrollRelease(const SGPoint& worldPoint) override;
    void interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint) override;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;
    void cloneChildrenFrom(Widget* model) override;
    // Called on release, while m_isPressed is still set; chooses between a bounce, an inertia
    // slide and staying put.
    virtual void finishSlide();

private:
    void moveInnerContainer(float x, float y);
    void startAutoScroll(const SGPoint& direction, float speed, bool attenuated,
                         float acceleration);
    void startAutoScrollToDestination(const SGPoint& destination, float time, bool attenuated);
    void scrollToDestination(const SGPoint& destination, float time, bool attenuated);
    void stopAutoScroll();
    void stepAutoScroll(float dt);
    bool clampToAutoScrollDestination(float& stepX, float& stepY);
    bool startBounceIfNeeded();
    bool updateBounceFlags();
    void stopBounce();
    void stepBounce(float dt);
    bool bounceContainerBy(float x, float y);
    void jumpToPosition(SGPoint destination);
    enum class Place
    {
        kBottom,
        kTop,
        kLeft,
        kRight,
        kTopLeft,
        kTopRight,
        kBottomLeft,
        kBottomRight,
    };
    SGPoint destinationOf(Place place) const;
    // A NaN percent keeps the container's coordinate on that axis.
    SGPoint destinationOfPercent(float percentX, float percentY) const;
    // The corners are places of a view scrolling both ways only.
    bool isPlaceAllowed(Place place) const;
    void scrollToPlace(Place place, float time, bool attenuated);
    void jumpToPlace(Place place);
    void fireScrollEvent(int event);
    float innerLeft() const;
    float innerRight() const;
    float innerBottom() const;
    float innerTop() const;

    // Made in createRenderers() and added to the view through Layout::addChild().
    ScrollInnerContainer* m_innerContainer = nullptr;
    int m_direction = SCROLLVIEW_DIR_VERTICAL;
    // Touch points in the view's node space. The began and ended points span the whole press and
    // give the release speed; the moving point is the previous one seen, from which the moved
    // point's offset is measured.
    SGPoint m_touchBeganPoint;
    SGPoint m_touchMovedPoint;
    SGPoint m_touchEndedPoint;
    SGPoint m_touchMovingPoint;
    // A unit vector; speed and time scale it to the offset of a step.
    SGPoint m_autoScrollDirection;
    // Resting limits: the view's borders, where a bounce ends and where a drag stops when bounce
    // is off.
    float m_topLimit = 0;
    float m_bottomLimit = 0;
    float m_leftLimit = 0;
    float m_rightLimit = 0;
    // Limits for scrolling with bounce on, each a third of the view's size inside its border.
    float m_topBounceLimit = 0;
    float m_bottomBounceLimit = 0;
    float m_leftBounceLimit = 0;
    float m_rightBounceLimit = 0;
    bool m_isAutoScrolling = false;
    // Seconds since the auto-scroll began; zeroed by stopAutoScroll().
    float m_autoScrollElapsed = 0;
    // Stays at the start value during the scroll: stepAutoScroll() derives the current speed from
    // it and the elapsed time.
    float m_autoScrollInitialSpeed = 0;
    // Overwritten by each startAutoScroll() call and used only while m_isAttenuated is set.
    float m_autoScrollAcceleration = -1000;
    bool m_isAttenuated = false;
    // Matters only at constant speed; an attenuated scroll ends through its falling speed.
    bool m_hasDestinationCheck = false;
    // A container position, not a point of the content.
    SGPoint m_autoScrollDestination;
    bool m_isPressed = false;
    // Seconds the current press has lasted, counted by update().
    float m_slideTime = 0;
    SGPoint m_movePoint;
    // How far, in points, a touch that began on a child has to be from its start before the view
    // scrolls with it.
    float m_childFocusCancelOffset = 5;
    // The four flags are set together by updateBounceFlags() and cleared by stopBounce(); two
    // neighbouring ones together mean a corner.
    bool m_needsLeftBounce = false;
    bool m_needsTopBounce = false;
    bool m_needsRightBounce = false;
    bool m_needsBottomBounce = false;
    bool m_isBounceEnabled = false;
    bool m_isBouncing = false;
    SGPoint m_bounceDirection;
    // Points per second, constant during a bounce; stopBounce() sets it to 0.
    float m_bounceSpeed = 0;
    bool m_isInertiaEnabled = true;
    EventListener m_listener;
};

} // namespace engine2d::ui
