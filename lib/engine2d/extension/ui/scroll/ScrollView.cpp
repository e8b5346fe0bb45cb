/*
 * Moves a larger content container behind a clipping view. Touches on the view, or reported by a
 * child through checkChildInfo(), become offsets for scrollContainerBy(), which cuts them at the
 * limits. On release the content bounces back if an edge lies inside the view, or else slides on
 * with falling speed; both run frame by frame from update(), which onEnter() schedules. The limits
 * follow the view's size in handleSizeChanged(), and the four inner edge getters supply what is
 * compared with them. Scrolls to a place or percentage first compute a container position, then
 * animate towards it or set it at once.
 */
#include "extension/ui/scroll/ScrollView.h"

#include "core/layers/create_initialised.h"
#include "core/touch/SGTouch.h"

#include <algorithm>
#include <cmath>

namespace engine2d::ui
{

namespace
{

// A bounce is given this time whatever the distance; its speed is the distance divided by it.
constexpr float kBounceSeconds = 0.2f;
// Cap on the release speed, in points per second. With the deceleration below, a slide at the cap
// lasts 1 second and covers about 500 points.
constexpr float kInertiaMaxSpeed = 1000.0f;
// Points per second squared. It is negative because stepAutoScroll() adds it to the speed; a
// positive value would never let an inertia slide run out.
constexpr float kInertiaAcceleration = -1000.0f;
// A press has to last longer than this to start an inertia slide, which also keeps finishSlide()
// from dividing by a zero m_slideTime.
constexpr float kMinSlideSeconds = 0.016f;

// The unit vector of v; (1, 0) for the zero vector.
SGPoint unitOf(const SGPoint& v)
{
    return v.normalize();
}

} // namespace

// ----- Inner container

ScrollInnerContainer* ScrollInnerContainer::create()
{
    return createInitialised<ScrollInnerContainer>([](ScrollInnerContainer* container)
                                                   { return container->init(); });
}

// The cast gives null both without a parent and under a parent that is no Widget; the container
// then measures against its own size.
const SGSize& ScrollInnerContainer::getLayoutSize()
{
    if (auto* parent = dynamic_cast<Widget*>(getParent()))
    {
        return parent->getSize();
    }
    return getSize();
}

// ----- Creation

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    m_listener.clear();
}

ScrollView* ScrollView::create()
{
    return createInitialised<ScrollView>([](ScrollView* view) { return view->init(); });
}

// Layout::init() goes first: m_innerContainer is used below and is made only in createRenderers(),
// which has to have run by then.
bool ScrollView::init()
{
    if (!Layout::init())
    {
        return false;
    }
    setTouchEnabled(true);
    setClippingEnabled(true);
    // Dragging is handled by the view's own touch methods, so the container, which is at least as
    // large as the view, must not compete for the touches.
    m_innerContainer->setTouchEnabled(false);
    return true;
}

void ScrollView::createRenderers()
{
    m_innerContainer = ScrollInnerContainer::create();
    // The call has to name Layout: the view's own addChild() hands nodes to m_innerContainer, so
    // an unqualified call would try to add the container to itself.
    Layout::addChild(m_innerContainer, 1, 1);
}

// update() drives the auto-scroll, the bounce and the timing of a press. Without scheduleUpdate()
// the content would still follow a finger but would neither slide on nor bounce back.
void ScrollView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

// The value is stored unchecked and the container is not moved; the next drag or scroll step is
// the first to follow it.
void ScrollView::setDirection(int direction)
{
    m_direction = direction;
}

int ScrollView::getDirection() const
{
    return m_direction;
}

ScrollInnerContainer* ScrollView::getInnerContainer() const
{
    return m_innerContainer;
}

const SGSize& ScrollView::getInnerContainerSize() const
{
    return m_innerContainer->getSize();
}

void ScrollView::setBounceEnabled(bool enabled)
{
    m_isBounceEnabled = enabled;
}

bool ScrollView::isBounceEnabled() const
{
    return m_isBounceEnabled;
}

void ScrollView::setInertiaScrollEnabled(bool enabled)
{
    m_isInertiaEnabled = enabled;
}

bool ScrollView::isInertiaScrollEnabled() const
{
    return m_isInertiaEnabled;
}

void ScrollView::addEventListenerScrollView(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

void ScrollView::fireScrollEvent(int event)
{
    m_listener.send(this, event);
}

bool ScrollView::isAutoScrolling() const
{
    return m_isAutoScrolling;
}

bool ScrollView::isBouncing() const
{
    return m_isBouncing;
}

// The four edges are in the view's coordinates, like the limits, so the two can be compared
// directly. A container 600 high at y = -300 has its bottom edge at -300 and its top edge at 300.
float ScrollView::innerLeft() const
{
    return m_innerContainer->getLeftInParent();
}

float ScrollView::innerRight() const
{
    return m_innerContainer->getRightInParent();
}

float ScrollView::innerBottom() const
{
    return m_innerContainer->getBottomInParent();
}

float ScrollView::innerTop() const
{
    return m_innerContainer->getTopInParent();
}

// ----- Size

void ScrollView::handleSizeChanged()
{
    Layout::handleSizeChanged();
    const SGSize size = getSize();
    // These are the view's own borders. At rest the content's edges lie on them or outside them.
    m_topLimit = size.height;
    m_rightLimit = size.width;
    m_bottomLimit = 0;
    m_leftLimit = 0;
    // With bounce on, an edge may be dragged up to a third of the way into the view. In a view 300
    // high the content's top edge can come down to 200 and its bottom edge up to 100.
    m_topBounceLimit = size.height - size.height / 3;
    m_bottomBounceLimit = size.height / 3;
    m_leftBounceLimit = size.width / 3;
    m_rightBounceLimit = size.width - size.width / 3;
    const SGSize inner = m_innerContainer->getSize();
    // The container must not be smaller than the view, or opposite edges could not both reach
    // their borders and a bounce would have a gap it cannot close.
    const SGSize raised(std::max(inner.width, size.width), std::max(inner.height, size.height));
    m_innerContainer->setSize(raised);
    // Aligns the top edges: a container 600 high in a view 300 high goes to y = -300. The former
    // scroll position is not kept, so a resize brings the content back to its top left.
    m_innerContainer->setPosition(SGPoint(0, size.height - raised.height));
}

// Resizes the container, then repairs its position. With the anchor at (0, 0) a new height moves
// the top edge, and a shift by old minus raised puts it back: growing from 400 to 600 asks for
// -200. The shift goes through scrollContainerBy(), so it is cut at the limits and fires scroll
// events like a drag.
void ScrollView::setInnerContainerSize(const SGSize& size)
{
    const SGSize view = getSize();
    const SGSize raised(std::max(size.width, view.width), std::max(size.height, view.height));
    const SGSize old = m_innerContainer->getSize();
    m_innerContainer->setSize(raised);
    switch (m_direction)
    {
    case SCROLLVIEW_DIR_BOTH:
    {
        // The left edge stays put when the width changes, so x needs a shift only when the right
        // edge has come to the view's border or inside it. Shrinking from 500 to 400 then asks for
        // +100.
        const float dx = innerRight() <= view.width ? old.width - raised.width : 0;
        scrollContainerBy(dx, old.height - raised.height);
        break;
    }
    case SCROLLVIEW_DIR_HORIZONTAL:
        if (innerRight() <= view.width)
        {
            scrollContainerBy(old.width - raised.width, 0);
        }
        break;
    case SCROLLVIEW_DIR_VERTICAL:
        scrollContainerBy(0, old.height - raised.height);
        break;
    default:
        break;
    }
    const SGPoint anchor = m_innerContainer->getAnchorPoint();
    // Read after the shift above, which may have changed it. The corrections below build on this
    // copy, so each one is written into it before it is set.
    SGPoint position = m_innerContainer->getPosition();
    if (innerLeft() > 0)
    {
        // Puts the left edge on 0: an anchor of 0.5 and a width of 400 need x = 200.
        position.x = anchor.x * raised.width;
        m_innerContainer->setPosition(position);
    }
    if (innerRight() < view.width)
    {
        // The part of the container right of its anchor is raised.width * (1 - anchor.x) wide. A
        // view of 300, a width of 400 and an anchor of 0 give x = -100, which puts the right edge
        // on 300.
        position.x = view.width - raised.width * (1 - anchor.x);
        m_innerContainer->setPosition(position);
    }
    if (position.y > 0)
    {
        position.y = anchor.y * raised.height;
        m_innerContainer->setPosition(position);
    }
    if (innerTop() < view.height)
    {
        // The raised height is at least the view's, so bringing the top edge to the border cannot
        // lift the bottom edge above 0.
        position.y = view.height - (1 - anchor.y) * raised.height;
        m_innerContainer->setPosition(position);
    }
}

// ----- Moving the content

void ScrollView::moveInnerContainer(float x, float y)
{
    // Applies the offset without a check; scrollContainerBy() and bounceContainerBy() have cut it
    // beforehand.
    m_movePoint = m_innerContainer->getPosition() + SGPoint(x, y);
    m_innerContainer->setPosition(m_movePoint);
}

// Cuts the offset at the limits, moves the container and tells an auto-scroll whether to go on; a
// drag ignores the result. With bounce off and the content's bottom edge at -20, an upward offset
// of 50 is cut to 20 and the result is false. Landing exactly on a limit counts as a cut too.
bool ScrollView::scrollContainerBy(float x, float y)
{
    // Fired on each call, even for a zero offset or a direction that moves nothing, and before the
    // position changes.
    fireScrollEvent(SCROLLVIEW_EVENT_SCROLLING);
    const float top = m_isBounceEnabled ? m_topBounceLimit : m_topLimit;
    const float bottom = m_isBounceEnabled ? m_bottomBounceLimit : m_bottomLimit;
    const float left = m_isBounceEnabled ? m_leftBounceLimit : m_leftLimit;
    const float right = m_isBounceEnabled ? m_rightBounceLimit : m_rightLimit;
    bool isWhole = true;
    auto clampBottom = [&](float& dy)
    {
        if (innerBottom() + dy >= bottom)
        {
            dy = bottom - innerBottom();
            fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
            isWhole = false;
        }
    };
    auto clampTop = [&](float& dy)
    {
        if (innerTop() + dy <= top)
        {
            dy = top - innerTop();
            fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
            isWhole = false;
        }
    };
    auto clampRight = [&](float& dx)
    {
        if (innerRight() + dx <= right)
        {
            dx = right - innerRight();
            fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
            isWhole = false;
        }
    };
    auto clampLeft = [&](float& dx)
    {
        if (innerLeft() + dx >= left)
        {
            dx = left - innerLeft();
            fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
            isWhole = false;
        }
    };
    switch (m_direction)
    {
    case SCROLLVIEW_DIR_VERTICAL:
    {
        // Both tests see the offset as it came in; the top's cut wins when both cut.
        float fromBottom = y;
        float fromTop = y;
        clampBottom(fromBottom);
        clampTop(fromTop);
        // A cut shows in the value having changed. If neither test changed it, both copies still
        // equal y.
        moveInnerContainer(0, fromTop != y ? fromTop : fromBottom);
        return isWhole;
    }
    case SCROLLVIEW_DIR_HORIZONTAL:
    {
        float fromRight = x;
        float fromLeft = x;
        clampRight(fromRight);
        clampLeft(fromLeft);
        moveInnerContainer(fromLeft != x ? fromLeft : fromRight, 0);
        return isWhole;
    }
    // Each axis is tested only against the edge it moves towards. A zero offset on an axis
    // therefore fires no edge event here, while the one-way directions test both edges even then.
    case SCROLLVIEW_DIR_BOTH:
        if (x > 0)
        {
            clampLeft(x);
        }
        else if (x < 0)
        {
            clampRight(x);
        }
        if (y > 0)
        {
            clampBottom(y);
        }
        else if (y < 0)
        {
            clampTop(y);
        }
        moveInnerContainer(x, y);
        return isWhole;
    default:
        return true;
    }
}

// ----- Touch

void ScrollView::handleScrollPress(const SGPoint& worldPoint)
{
    // Touch points are kept in the view's node space, the space in which the container is
    // positioned, so their differences can be used as offsets directly.
    m_touchBeganPoint = convertToNodeSpace(worldPoint);
    m_touchMovingPoint = m_touchBeganPoint;
    // A new touch catches the content where it is. If that is past an edge, the release decides
    // afresh whether to bounce.
    stopAutoScroll();
    stopBounce();
    // update() adds the frame times to this while m_isPressed is set, so finishSlide() finds the
    // length of the press in it.
    m_slideTime = 0;
    m_isPressed = true;
}

// Moves by the difference to the last point seen, not to the press point: a press at 10 and moves
// to 14 and 20 give offsets of 4 and 6.
void ScrollView::handleScrollMove(const SGPoint& worldPoint)
{
    m_touchMovedPoint = convertToNodeSpace(worldPoint);
    const SGPoint delta = m_touchMovedPoint - m_touchMovingPoint;
    m_touchMovingPoint = m_touchMovedPoint;
    switch (m_direction)
    {
    case SCROLLVIEW_DIR_VERTICAL:
        scrollContainerBy(0, delta.y);
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        scrollContainerBy(delta.x, 0);
        break;
    case SCROLLVIEW_DIR_BOTH:
        scrollContainerBy(delta.x, delta.y);
        break;
    default:
        break;
    }
}

void ScrollView::handleScrollRelease(const SGPoint& worldPoint)
{
    // Stored before finishSlide(), which measures the whole press from m_touchBeganPoint to this
    // point.
    m_touchEndedPoint = convertToNodeSpace(worldPoint);
    finishSlide();
    m_isPressed = false;
}

void ScrollView::interceptChildTouch(int phase, Widget* sender, const SGPoint& worldPoint)
{
    switch (phase)
    {
    case kTouchPhaseBegan:
        handleScrollPress(worldPoint);
        break;
    case kTouchPhaseMoved:
        // Within m_childFocusCancelOffset of its start the touch still belongs to the child.
        // Beyond it the child loses its focus and the view scrolls. The first such move covers the
        // whole way since the press, because m_touchMovingPoint has stayed there until then.
        if (sender->getTouchStartPos().getDistance(worldPoint) > m_childFocusCancelOffset)
        {
            sender->setFocused(false);
            handleScrollMove(worldPoint);
        }
        break;
    // A cancelled touch ends like a released one, so content left past an edge still bounces back.
    case kTouchPhaseEnded:
    case kTouchPhaseCancelled:
        handleScrollRelease(worldPoint);
        break;
    default:
        break;
    }
}

// The base call goes first, since isHit() and getTouchStartPos() are read after it. A press starts
// only when this view was hit, while the base class's answer is passed on unchanged.
bool ScrollView::onTouchBegan(SGTouch* touch, SGEvent* event)
{
    const bool isTaken = Layout::onTouchBegan(touch, event);
    if (isHit())
    {
        handleScrollPress(getTouchStartPos());
    }
    return isTaken;
}

void ScrollView::onTouchMoved(SGTouch* touch, SGEvent* event)
{
    if (touch == nullptr)
    {
        return;
    }
    Layout::onTouchMoved(touch, event);
    handleScrollMove(getTouchMovePos());
}

void ScrollView::onTouchEnded(SGTouch* touch, SGEvent* event)
{
    if (touch == nullptr)
    {
        return;
    }
    Layout::onTouchEnded(touch, event);
    handleScrollRelease(getTouchEndPos());
}

void ScrollView::onTouchCancelled(SGTouch* touch, SGEvent* event)
{
    if (touch == nullptr)
    {
        return;
    }
    Layout::onTouchCancelled(touch, event);
    // The point comes from the touch itself here, not from getTouchEndPos() as in onTouchEnded().
    handleScrollRelease(touch->getLocation());
}

void ScrollView::checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint)
{
    interceptChildTouch(phase, sender, worldPoint);
}

// ----- Inertia and auto-scroll

void ScrollView::finishSlide()
{
    // The bounce goes before inertia: content already past an edge is pulled back instead of
    // sliding further out.
    if (startBounceIfNeeded())
    {
        return;
    }
    if (!m_isInertiaEnabled || m_slideTime <= kMinSlideSeconds)
    {
        return;
    }
    float distance = 0;
    SGPoint direction;
    switch (m_direction)
    {
    case SCROLLVIEW_DIR_BOTH:
    {
        const SGPoint vector = m_touchEndedPoint - m_touchBeganPoint;
        distance = vector.getLength();
        direction = unitOf(vector);
        break;
    }
    case SCROLLVIEW_DIR_HORIZONTAL:
        distance = m_touchEndedPoint.x - m_touchBeganPoint.x;
        // The sign goes into the direction, because the speed below is taken without it.
        direction = distance < 0 ? SGPoint(-1, 0) : SGPoint(1, 0);
        break;
    case SCROLLVIEW_DIR_VERTICAL:
        distance = m_touchEndedPoint.y - m_touchBeganPoint.y;
        direction = distance < 0 ? SGPoint(0, -1) : SGPoint(0, 1);
        break;
    default:
        break;
    }
    // This is the average over the whole press: 100 points in 0.25 seconds give 400 points per
    // second, and at -1000 per second squared the slide ends after 0.4 seconds and about 80
    // points. A press without movement gives speed 0, and the first step ends the slide.
    const double speed = std::fabs(static_cast<double>(distance)) / m_slideTime;
    const float initialSpeed =
        static_cast<float>(std::min(speed, static_cast<double>(kInertiaMaxSpeed)));
    startAutoScroll(direction, initialSpeed, true, kInertiaAcceleration);
    m_slideTime = 0;
}

void ScrollView::startAutoScroll(const SGPoint& direction, float speed, bool attenuated,
                                 float acceleration)
{
    // Zeroes m_autoScrollElapsed, which stepAutoScroll() reads as the time since the start. It has
    // to come before the assignments below, as it also clears the speed and the running flag.
    stopAutoScroll();
    m_autoScrollDirection = direction;
    m_isAttenuated = attenuated;
    m_autoScrollInitialSpeed = speed;
    m_isAutoScrolling = true;
    m_autoScrollAcceleration = acceleration;
}

// Turns a target and a duration into a direction, a speed and an acceleration. The time must be
// above 0, which scrollToDestination() ensures.
void ScrollView::startAutoScrollToDestination(const SGPoint& destination, float time,
                                              bool attenuated)
{
    m_hasDestinationCheck = false;
    m_autoScrollDestination = destination;
    const SGPoint distance = destination - m_innerContainer->getPosition();
    const float length = distance.getLength();
    const SGPoint direction = unitOf(distance);
    float acceleration = kInertiaAcceleration;
    float speed = 0;
    if (attenuated)
    {
        // With these two values the speed reaches 0 just when the length is covered. For 200
        // points in 0.5 seconds the speed starts at 800 and the acceleration is -1600: 800 * 0.5 -
        // 1600 * 0.25 / 2 = 200.
        acceleration = -2 * length / (time * time);
        speed = 2 * length / time;
    }
    else
    {
        // A constant speed has no end of its own, so each step is checked against the destination
        // instead.
        m_hasDestinationCheck = true;
        speed = length / time;
    }
    startAutoScroll(direction, speed, attenuated, acceleration);
}

// The negated comparison sends a NaN time to the immediate jump as well.
void ScrollView::scrollToDestination(const SGPoint& destination, float time, bool attenuated)
{
    // No time to travel in: the content goes there at once instead of dividing by zero.
    if (!(time > 0))
    {
        jumpToPosition(destination);
        return;
    }
    startAutoScrollToDestination(destination, time, attenuated);
}

void ScrollView::stopAutoScroll()
{
    m_isAutoScrolling = false;
    m_autoScrollElapsed = 0;
    m_autoScrollInitialSpeed = 0;
}

void ScrollView::stepAutoScroll(float dt)
{
    const float previous = m_autoScrollElapsed;
    m_autoScrollElapsed += dt;
    if (m_isAttenuated)
    {
        const float speed =
            m_autoScrollInitialSpeed + m_autoScrollAcceleration * m_autoScrollElapsed;
        // Ends the scroll before the speed turns negative, which would send the content back the
        // way it came. Inertia may have carried it past an edge, hence the bounce test.
        if (speed <= 0)
        {
            stopAutoScroll();
            startBounceIfNeeded();
            return;
        }
        // The average speed over this frame times its length. With a start speed of 400, an
        // acceleration of -1000, 0.1 seconds gone and a dt of 0.1 this is (400 - 1000 * 0.3 * 0.5)
        // * 0.1 = 25 points.
        const float step =
            (m_autoScrollInitialSpeed + m_autoScrollAcceleration * (2 * previous + dt) * 0.5f) * dt;
        if (!scrollContainerBy(step * m_autoScrollDirection.x, step * m_autoScrollDirection.y))
        {
            stopAutoScroll();
            startBounceIfNeeded();
        }
        return;
    }
    float stepX = m_autoScrollDirection.x * dt * m_autoScrollInitialSpeed;
    float stepY = m_autoScrollDirection.y * dt * m_autoScrollInitialSpeed;
    // Has to run before the move, because it shortens stepX and stepY in place. The shortened last
    // step is still made before the scroll stops.
    const bool isAhead = !m_hasDestinationCheck || clampToAutoScrollDestination(stepX, stepY);
    const bool isWhole = scrollContainerBy(stepX, stepY);
    if (!isAhead || !isWhole)
    {
        stopAutoScroll();
        startBounceIfNeeded();
    }
}

// Cuts a step that would reach or pass the destination to the distance left and returns false.
// With the bottom edge at -10, a destination of 0 and a step of 16, stepY becomes 10. Edges can be
// compared with a container position because the container is anchored at (0, 0).
bool ScrollView::clampToAutoScrollDestination(float& stepX, float& stepY)
{
    bool isAhead = true;
    auto testX = [&](bool towardsPositive)
    {
        const float left = innerLeft();
        if (towardsPositive ? left + stepX >= m_autoScrollDestination.x
                            : left + stepX <= m_autoScrollDestination.x)
        {
            stepX = m_autoScrollDestination.x - left;
            isAhead = false;
        }
    };
    auto testY = [&](bool towardsPositive)
    {
        const float bottom = innerBottom();
        if (towardsPositive ? bottom + stepY >= m_autoScrollDestination.y
                            : bottom + stepY <= m_autoScrollDestination.y)
        {
            stepY = m_autoScrollDestination.y - bottom;
            isAhead = false;
        }
    };
    switch (m_direction)
    {
    case SCROLLVIEW_DIR_VERTICAL:
        // A scroll that starts at its destination has a y direction of 0. It takes the second
        // comparison, which holds for equal values, so the scroll ends at its first step.
        testY(m_autoScrollDirection.y > 0);
        break;
    case SCROLLVIEW_DIR_HORIZONTAL:
        testX(m_autoScrollDirection.x > 0);
        break;
    case SCROLLVIEW_DIR_BOTH:
        // An axis that does not move is left out. Its test would report arrival at once and end
        // the scroll while the other axis is still on its way.
        if (stepX != 0)
        {
            testX(stepX > 0);
        }
        if (stepY != 0)
        {
            testY(stepY > 0);
        }
        break;
    default:
        break;
    }
    return isAhead;
}

// ----- Bounce

bool ScrollView::updateBounceFlags()
{
    // Tests against the resting limits, not the bounce limits, and strictly, so content lying
    // exactly on a border needs no bounce. Past a corner two flags are set and two events fired.
    m_needsBottomBounce = innerBottom() > m_bottomLimit;
    if (m_needsBottomBounce)
    {
        fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM);
    }
    m_needsTopBounce = innerTop() < m_topLimit;
    if (m_needsTopBounce)
    {
        fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_TOP);
    }
    m_needsRightBounce = innerRight() < m_rightLimit;
    if (m_needsRightBounce)
    {
        fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_RIGHT);
    }
    m_needsLeftBounce = innerLeft() > m_leftLimit;
    if (m_needsLeftBounce)
    {
        fireScrollEvent(SCROLLVIEW_EVENT_SCROLL_TO_LEFT);
    }
    return m_needsBottomBounce || m_needsTopBounce || m_needsRightBounce || m_needsLeftBounce;
}

bool ScrollView::startBounceIfNeeded()
{
    // With bounce off, updateBounceFlags() is not called at all, so its events are not fired
    // either.
    if (!m_isBounceEnabled || !updateBounceFlags())
    {
        return false;
    }
    const SGSize size = getSize();
    const float w = size.width;
    const float h = size.height;
    SGPoint vector;
    // The corners come first so that one straight move repairs both axes; after the single edges
    // they would never be reached.
    if (m_needsTopBounce && m_needsLeftBounce)
    {
        vector = SGPoint(0, h) - SGPoint(innerLeft(), innerTop());
    }
    else if (m_needsTopBounce && m_needsRightBounce)
    {
        vector = SGPoint(w, h) - SGPoint(innerRight(), innerTop());
    }
    else if (m_needsBottomBounce && m_needsLeftBounce)
    {
        vector = SGPoint(0, 0) - SGPoint(innerLeft(), innerBottom());
    }
    else if (m_needsBottomBounce && m_needsRightBounce)
    {
        vector = SGPoint(w, 0) - SGPoint(innerRight(), innerBottom());
    }
    else if (m_needsTopBounce)
    {
        vector = SGPoint(0, h) - SGPoint(0, innerTop());
    }
    else if (m_needsBottomBounce)
    {
        vector = SGPoint(0, 0) - SGPoint(0, innerBottom());
    }
    else if (m_needsLeftBounce)
    {
        vector = SGPoint(0, 0) - SGPoint(innerLeft(), 0);
    }
    else
    {
        // Only the right edge can be left here, since at least one flag is set and the other three
        // are handled above.
        vector = SGPoint(w, 0) - SGPoint(innerRight(), 0);
    }
    m_bounceDirection = unitOf(vector);
    // A top edge at 240 in a view 300 high gives a vector of 60 points and a speed of 300 points
    // per second.
    m_bounceSpeed = vector.getLength() / kBounceSeconds;
    m_isBouncing = true;
    return true;
}

void ScrollView::stopBounce()
{
    m_isBouncing = false;
    m_bounceSpeed = 0;
    m_needsLeftBounce = false;
    m_needsTopBounce = false;
    m_needsRightBounce = false;
    m_needsBottomBounce = false;
}

void ScrollView::stepBounce(float dt)
{
    if (m_bounceSpeed <= 0)
    {
        // The speed is 0 after this, so the offset below is zero and bounceContainerBy() leaves
        // the container alone.
        stopBounce();
    }
    if (!bounceContainerBy(m_bounceSpeed * dt * m_bounceDirection.x,
                           m_bounceSpeed * dt * m_bounceDirection.y))
    {
        stopBounce();
    }
}

// Moves the content back towards its resting limits and cuts the last step so that the edge lands
// on the border. A top edge at 290, a limit of 300 and a step of 15 give a move of 10 and a result
// of false, which ends the bounce.
bool ScrollView::bounceContainerBy(float x, float y)
{
    if (x == 0 && y == 0)
    {
        return true;
    }
    bool isWhole = true;
    // A move to the right closes a gap at the right border, so the right edge is the one to test;
    // the other directions follow the same rule.
    if (x > 0 && innerRight() + x >= m_rightLimit)
    {
        x = m_rightLimit - innerRight();
        fireScrollEvent(SCROLLVIEW_EVENT_BOUNCE_RIGHT);
        isWhole = false;
    }
    else if (x < 0 && innerLeft() + x <= m_leftLimit)
    {
        x = m_leftLimit - innerLeft();
        fireScrollEvent(SCROLLVIEW_EVENT_BOUNCE_LEFT);
        isWhole = false;
    }
    if (y > 0 && innerTop() + y >= m_topLimit)
    {
        y = m_topLimit - innerTop();
        fireScrollEvent(SCROLLVIEW_EVENT_BOUNCE_TOP);
        isWhole = false;
    }
    else if (y < 0 && innerBottom() + y <= m_bottomLimit)
    {
        y = m_bottomLimit - innerBottom();
        fireScrollEvent(SCROLLVIEW_EVENT_BOUNCE_BOTTOM);
        isWhole = false;
    }
    moveInnerContainer(x, y);
    return isWhole;
}

void ScrollView::update(float dt)
{
    // The auto-scroll goes first, so a bounce that it starts takes its first step in the same
    // frame.
    if (m_isAutoScrolling)
    {
        stepAutoScroll(dt);
    }
    if (m_isBouncing)
    {
        stepBounce(dt);
    }
    if (m_isPressed)
    {
        m_slideTime += dt;
    }
}

// ----- Named places

void ScrollView::jumpToPosition(SGPoint destination)
{
    // Keeps the top and right edges from being pulled inside the view: with a view of 300 and
    // content of 600 the lowest coordinate is -300, and a destination of -500 becomes -300. Values
    // above 0 pass unchanged. The position is set directly, so the view sends no scroll event.
    const SGSize view = getSize();
    const SGSize inner = m_innerContainer->getSize();
    if (m_direction == SCROLLVIEW_DIR_VERTICAL || m_direction == SCROLLVIEW_DIR_BOTH)
    {
        const float lowest = view.height - inner.height;
        if (destination.y <= 0 && destination.y < lowest)
        {
            destination.y = lowest;
        }
    }
    if (m_direction == SCROLLVIEW_DIR_HORIZONTAL || m_direction == SCROLLVIEW_DIR_BOTH)
    {
        const float lowest = view.width - inner.width;
        if (destination.x <= 0 && destination.x < lowest)
        {
            destination.x = lowest;
        }
    }
    m_innerContainer->setPosition(destination);
}

// The result is a position for the container, which moves against the viewing direction: with a
// view 300 high and content 600 high, the bottom is y = 0 and the top is y = -300. A single side
// keeps the other coordinate.
SGPoint ScrollView::destinationOf(Place place) const
{
    const SGSize view = getSize();
    const SGSize inner = m_innerContainer->getSize();
    const SGPoint here = m_innerContainer->getPosition();
    const float top = view.height - inner.height;
    const float right = view.width - inner.width;
    switch (place)
    {
    case Place::kBottom:
        return SGPoint(here.x, 0);
    case Place::kTop:
        return SGPoint(here.x, top);
    case Place::kLeft:
        return SGPoint(0, here.y);
    case Place::kRight:
        return SGPoint(right, here.y);
    case Place::kTopLeft:
        return SGPoint(0, top);
    case Place::kTopRight:
        return SGPoint(right, top);
    case Place::kBottomLeft:
        return SGPoint(0, 0);
    case Place::kBottomRight:
        return SGPoint(right, 0);
    }
    return here;
}

// Percentages count from the left and from the top. With a view 300 high and content 900 high, 0,
// 50 and 100 percent give y = -600, -300 and 0; with a width of 700 in a view 300 wide, 25 percent
// gives x = -100. Values outside 0 to 100 are not cut here.
SGPoint ScrollView::destinationOfPercent(float percentX, float percentY) const
{
    const SGSize view = getSize();
    const SGSize inner = m_innerContainer->getSize();
    const SGPoint here = m_innerContainer->getPosition();
    const float x = std::isnan(percentX) ? here.x : -percentX * (inner.width - view.width) / 100;
    const float y = std::isnan(percentY) ? here.y
                                         : (view.height - inner.height) +
                                               percentY * (inner.height - view.height) / 100;
    return SGPoint(x, y);
}

bool ScrollView::isPlaceAllowed(Place place) const
{
    const bool isCorner = place == Place::kTopLeft || place == Place::kTopRight ||
                          place == Place::kBottomLeft || place == Place::kBottomRight;
    return !isCorner || m_direction == SCROLLVIEW_DIR_BOTH;
}

// A corner asked of a view that does not scroll both ways is ignored without notice; jumpToPlace()
// does the same.
void ScrollView::scrollToPlace(Place place, float time, bool attenuated)
{
    if (isPlaceAllowed(place))
    {
        scrollToDestination(destinationOf(place), time, attenuated);
    }
}

void ScrollView::jumpToPlace(Place place)
{
    if (isPlaceAllowed(place))
    {
        jumpToPosition(destinationOf(place));
    }
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    scrollToPlace(Place::kBottom, time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated)
{
    scrollToPlace(Place::kTop, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    scrollToPlace(Place::kLeft, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    scrollToPlace(Place::kRight, time, attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated)
{
    scrollToPlace(Place::kTopLeft, time, attenuated);
}

void ScrollView::scrollToTopRight(float time, bool attenuated)
{
    scrollToPlace(Place::kTopRight, time, attenuated);
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated)
{
    scrollToPlace(Place::kBottomLeft, time, attenuated);
}

void ScrollView::scrollToBottomRight(float time, bool attenuated)
{
    scrollToPlace(Place::kBottomRight, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    scrollToDestination(destinationOfPercent(NAN, percent), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    scrollToDestination(destinationOfPercent(percent, NAN), time, attenuated);
}

// Does nothing unless the view scrolls both ways. The versions for one axis do not check the
// direction.
void ScrollView::scrollToPercentBothDirection(const SGPoint& percent, float time, bool attenuated)
{
    if (m_direction == SCROLLVIEW_DIR_BOTH)
    {
        scrollToDestination(destinationOfPercent(percent.x, percent.y), time, attenuated);
    }
}

void ScrollView::jumpToBottom()
{
    jumpToPlace(Place::kBottom);
}

void ScrollView::jumpToTop()
{
    jumpToPlace(Place::kTop);
}

void ScrollView::jumpToLeft()
{
    jumpToPlace(Place::kLeft);
}

void ScrollView::jumpToRight()
{
    jumpToPlace(Place::kRight);
}

void ScrollView::jumpToTopLeft()
{
    jumpToPlace(Place::kTopLeft);
}

void ScrollView::jumpToTopRight()
{
    jumpToPlace(Place::kTopRight);
}

void ScrollView::jumpToBottomLeft()
{
    jumpToPlace(Place::kBottomLeft);
}

void ScrollView::jumpToBottomRight()
{
    jumpToPlace(Place::kBottomRight);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    jumpToPosition(destinationOfPercent(NAN, percent));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    jumpToPosition(destinationOfPercent(percent, NAN));
}

void ScrollView::jumpToPercentBothDirection(const SGPoint& percent)
{
    if (m_direction == SCROLLVIEW_DIR_BOTH)
    {
        jumpToPosition(destinationOfPercent(percent.x, percent.y));
    }
}

// ----- Children go to the inner container

void ScrollView::addChild(SGNode* child)
{
    // The short forms read the z-order or tag from the child itself, so null has to be dropped
    // before that.
    if (child != nullptr)
    {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void ScrollView::addChild(SGNode* child, int zOrder)
{
    if (child != nullptr)
    {
        addChild(child, zOrder, child->getTag());
    }
}

// The other two forms end here. Null is not filtered at this point but handed on to the container.
void ScrollView::addChild(SGNode* child, int zOrder, int tag)
{
    m_innerContainer->addChild(child, zOrder, tag);
}

void ScrollView::removeChild(SGNode* child)
{
    removeChild(child, true);
}

void ScrollView::removeChild(SGNode* child, bool cleanup)
{
    m_innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    m_innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// Callers get the content's nodes; the container between them and the view does not show up and is
// reached through getInnerContainer().
SGArray* ScrollView::getChildren() const
{
    return m_innerContainer->getChildren();
}

unsigned int ScrollView::getChildrenCount() const
{
    return m_innerContainer->getChildrenCount();
}

SGNode* ScrollView::getChildByTag(int tag) const
{
    return m_innerContainer->getChildByTag(tag);
}

Widget* ScrollView::getChildByName(const char* name)
{
    return m_innerContainer->getChildByName(name);
}

void ScrollView::addNode(SGNode* node, int zOrder, int tag)
{
    m_innerContainer->addNode(node, zOrder, tag);
}

SGNode* ScrollView::getNodeByTag(int tag)
{
    return m_innerContainer->getNodeByTag(tag);
}

SGArray* ScrollView::getNodes()
{
    return m_innerContainer->getNodes();
}

void ScrollView::removeNode(SGNode* node)
{
    m_innerContainer->removeNode(node);
}

void ScrollView::removeNodeByTag(int tag)
{
    m_innerContainer->removeNodeByTag(tag);
}

void ScrollView::removeAllNodes()
{
    m_innerContainer->removeAllNodes();
}

// The type is kept by the container, because the children to arrange are there.
void ScrollView::setLayoutType(LayoutType type)
{
    m_innerContainer->setLayoutType(type);
}

LayoutType ScrollView::getLayoutType() const
{
    return m_innerContainer->getLayoutType();
}

// The view arranges nothing itself, as its children sit in the container; clearing the flag marks
// the request as done.
void ScrollView::doLayout()
{
    clearLayoutDirty();
}

const char* ScrollView::getDescription() const
{
    return "ScrollView";
}

// ----- Cloning

Widget* ScrollView::newInstanceForClone()
{
    return create();
}

void ScrollView::copyTypeProperties(Widget* model)
{
    auto* view = dynamic_cast<ScrollView*>(model);
    if (view == nullptr)
    {
        return;
    }
    Layout::copyTypeProperties(model);
    // Set before the direction is copied, so the shift inside setInnerContainerSize() follows the
    // direction this view has had so far, not the model's.
    setInnerContainerSize(view->getInnerContainerSize());
    setDirection(view->m_direction);
    m_isBounceEnabled = view->m_isBounceEnabled;
    m_isInertiaEnabled = view->m_isInertiaEnabled;
}

// A model of another type has no inner container, so its own children are cloned.
void ScrollView::cloneChildrenFrom(Widget* model)
{
    auto* view = dynamic_cast<ScrollView*>(model);
    // The model's content is its inner container's; the clones go into this one's.
    Layout::cloneChildrenFrom(view != nullptr ? view->m_innerContainer : model);
}

} // namespace engine2d::ui
