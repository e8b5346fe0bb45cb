/*
 * Scrolls and zooms a container node inside a view that can clip it. One finger drags the
 * container, two fingers scale it, and a released drag runs on in scheduled steps until it slows
 * down or meets a bound, then settles within the offset limits. The container's position is the
 * content offset; direct changes pass through setContentOffset, which limits them when bouncing is
 * off and tells the delegate. The touch list and the two drag flags decide which mode a touch
 * event belongs to. Initialisation has to come first, because it creates the touch list and makes
 * sure there is a container.
 */
#include "extension/scroll_table/SGScrollView.h"

#include "core/actions/SGActionTween.h"
#include "core/actions/SGCallFunc.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGSequence.h"
#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/misc_nodes/scissor_clip.h"
#include "core/device/SGDevice.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "core/touch/SGTouch.h"
#include "core/view/SGEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine2d::extension
{
namespace
{

// Applied once per scheduled step, without regard to elapsed time: a distance of 20 becomes 19,
// then 18.05, and falls to 1 or less after 59 steps.
constexpr float kScrollDeceleration = 0.95f;
constexpr float kBounceDuration = 0.15f;
constexpr float kInsetRatio = 0.2f;
// A drag starts after the finger moved 7/160 of an inch.
constexpr float kMoveInchThreshold = 7.0f / 160.0f;
constexpr const char* kZoomScaleKey = "zoomScale";

SGEGLViewProtocol* glView()
{
    return SGDirector::sharedDirector()->getOpenGLView();
}

float distance(SGPoint a, SGPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

SGScrollView::SGScrollView() = default;

SGScrollView::~SGScrollView()
{
    // The map owns its handlers, so those still registered are given back here.
    for (const auto& entry : m_scriptHandlers)
    {
        releaseScriptHandler(entry.second);
    }
}

SGScrollView* SGScrollView::create()
{
    return createInitialised<SGScrollView>([](SGScrollView* view) { return view->init(); });
}

SGScrollView* SGScrollView::create(const SGSize& viewSize, SGNode* container)
{
    return createInitialised<SGScrollView>([&](SGScrollView* view)
                                           { return view->initWithViewSize(viewSize, container); });
}

bool SGScrollView::init()
{
    return initWithViewSize(SGSize(200, 200), nullptr);
}

bool SGScrollView::initWithViewSize(const SGSize& size, SGNode* container)
{
    if (!SGLayer::init())
    {
        return false;
    }
    m_container = container;
    if (m_container == nullptr)
    {
        m_container = SGLayer::create();
        m_container->ignoreAnchorPointForPosition(false);
        m_container->setAnchorPoint(SGPoint(0, 0));
    }
    setViewSize(size);
    setTouchMode(kSGTouchesOneByOne);
    setTouchEnabled(true);
    setTouchSwallowEnabled(false);
    m_touches.reset(SGArray::create());
    m_delegate = nullptr;
    m_isBounceable = true;
    m_isClippingToBounds = true;
    m_direction = kSGScrollViewDirectionBoth;
    m_container->setPosition(SGPoint(0, 0));
    m_touchLength = 0;
    // Must follow the assignment of m_container: addChild compares the child with it to decide
    // whether the child belongs to the view or inside the container.
    addChild(m_container);
    // With both limits at 1, setZoomScale clamps what it is given to 1, so zooming has an effect
    // only after the limits are widened.
    m_minScale = m_maxScale = 1.0f;
    m_scriptHandlers.clear();
    return true;
}

bool SGScrollView::isNodeVisible(SGNode* node)
{
    const SGPoint offset = getContentOffset();
    const float scale = getZoomScale();
    // The view's rectangle in container coordinates. With offset -100, scale 2 and a view 200 wide
    // it runs from x 50 to x 150. The node's box is compared in the same space, so the node should
    // be a direct child of the container.
    const SGRect viewRect(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale,
                          m_viewSize.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void SGScrollView::pause(SGObject* /*sender*/)
{
    // Reaches the container and its direct children, not nodes nested deeper. The child array can
    // be null, which the loop condition tests before each count.
    m_container->pauseSchedulerAndActions();
    SGArray* children = m_container->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        static_cast<SGNode*>(children->objectAtIndex(i))->pauseSchedulerAndActions();
    }
}

void SGScrollView::resume(SGObject* /*sender*/)
{
    SGArray* children = m_container->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        static_cast<SGNode*>(children->objectAtIndex(i))->resumeSchedulerAndActions();
    }
    m_container->resumeSchedulerAndActions();
}

void SGScrollView::setTouchEnabled(bool enabled)
{
    SGLayer::setTouchEnabled(enabled);
    if (!enabled)
    {
        // Forgets the fingers still down, so that a later move of one of them no longer scrolls or
        // zooms.
        endDrag();
        // The list does not exist until initialisation has created it.
        if (m_touches)
        {
            m_touches->removeAllObjects();
        }
    }
}

void SGScrollView::setContentOffset(const SGPoint& offset, bool animated)
{
    if (animated)
    {
        // The animated path goes to the offset as given; the limits below are applied only to
        // direct changes.
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    SGPoint target = offset;
    if (!m_isBounceable)
    {
        const SGPoint minOffset = minContainerOffset();
        const SGPoint maxOffset = maxContainerOffset();
        // The outer max lets the minimum win when the limits cross, as they do for content smaller
        // than the view. A view 200 wide with content 100 wide has minimum 100 and maximum 0, so x
        // becomes 100 for whatever offset was asked.
        target.x = std::max(minOffset.x, std::min(maxOffset.x, target.x));
        target.y = std::max(minOffset.y, std::min(maxOffset.y, target.y));
    }
    m_container->setPosition(target);
    if (m_delegate != nullptr)
    {
        m_delegate->scrollViewDidScroll(this);
    }
}

void SGScrollView::setContentOffsetInDuration(const SGPoint& offset, float seconds)
{
    // The move action changes the container's position without going through setContentOffset, so
    // a scheduled step reports the scrolling to the delegate meanwhile. The callback placed after
    // the move in the sequence stops that step.
    SGFiniteTimeAction* scroll = SGMoveTo::create(seconds, offset);
    SGFiniteTimeAction* expire = SGCallFunc::createWithTarget(
        this, static_cast<SEL_CallFunc>(&SGScrollView::onAnimatedScrollEnd));
    m_container->runAction(SGSequence::createWithTwoActions(scroll, expire));
    scheduleCallback(scheduleCallbackOf(&SGScrollView::onAnimatedScrollStep));
}

SGPoint SGScrollView::getContentOffset()
{
    return m_container->getPosition();
}

void SGScrollView::setZoomScale(float scale)
{
    if (m_container->getScale() == scale)
    {
        return;
    }
    // Zoom about the pinch centre, or the window's centre without a pinch.
    const SGPoint centre =
        m_touchLength == 0.0f
            ? convertToWorldSpace(SGPoint(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f))
            : m_touchPoint;
    // The container point under the centre is noted before scaling, because afterwards the same
    // world point maps to another one. If a container at 0 goes from scale 1 to 2 about world x
    // 100, point 100 lands at 200, and the shift of -100 brings it back under the centre.
    const SGPoint oldCentre = m_container->convertToNodeSpace(centre);
    m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
    const SGPoint newCentre = m_container->convertToWorldSpace(oldCentre);
    const SGPoint shift = centre - newCentre;
    if (m_delegate != nullptr)
    {
        // Sent when the scale is already new but the position is not yet corrected; the scroll
        // notice from setContentOffset follows.
        m_delegate->scrollViewDidZoom(this);
    }
    setContentOffset(m_container->getPosition() + shift);
}

void SGScrollView::setZoomScale(float scale, bool animated)
{
    if (animated)
    {
        setZoomScaleInDuration(scale, kBounceDuration);
    }
    else
    {
        setZoomScale(scale);
    }
}

float SGScrollView::getZoomScale()
{
    return m_container->getScale();
}

void SGScrollView::setZoomScaleInDuration(float scale, float seconds)
{
    // Without a positive duration there is nothing to interpolate, so the scale is set at once.
    if (seconds <= 0)
    {
        setZoomScale(scale);
        return;
    }
    if (m_container->getScale() != scale)
    {
        // Runs on the view and not on the container, because it is the view's updateTweenAction
        // that turns the interpolated values into zoom steps. Each step therefore gets the same
        // clamping and centring as a direct zoom.
        runAction(SGActionTween::create(seconds, kZoomScaleKey, m_container->getScale(), scale));
    }
}

void SGScrollView::updateTweenAction(float value, const char* key)
{
    // Tweens running under other keys are ignored. The text is compared, not the pointer.
    if (std::string(key) == kZoomScaleKey)
    {
        setZoomScale(value);
    }
}

SGPoint SGScrollView::minContainerOffset()
{
    // The offset at which the far edges of content and view meet. A view 200 wide with content 500
    // wide at scale 1 gives -300; at scale 2 it gives -800. The result is positive when the scaled
    // content is smaller than the view.
    const SGSize size = m_container->getContentSize();
    return SGPoint(m_viewSize.width - size.width * m_container->getScaleX(),
                   m_viewSize.height - size.height * m_container->getScaleY());
}

SGPoint SGScrollView::maxContainerOffset()
{
    return SGPoint(0, 0);
}

void SGScrollView::updateInset()
{
    if (m_container == nullptr)
    {
        return;
    }
    // How far a bouncing scroll may run past the limits. For a view 200 wide and content 500 wide
    // the margin is 40, so x may range from -340 to 40.
    const SGPoint margin(m_viewSize.width * kInsetRatio, m_viewSize.height * kInsetRatio);
    m_maxInset = maxContainerOffset() + margin;
    m_minInset = minContainerOffset() - margin;
}

bool SGScrollView::isDragging() const
{
    return m_isDragging;
}

bool SGScrollView::isTouchMoved() const
{
    return m_isTouchMoved;
}

bool SGScrollView::isBounceable() const
{
    return m_isBounceable;
}

void SGScrollView::setBounceable(bool bounceable)
{
    m_isBounceable = bounceable;
}

SGSize SGScrollView::getViewSize() const
{
    return m_viewSize;
}

void SGScrollView::setViewSize(const SGSize& size)
{
    m_viewSize = size;
    // Calls the base version by name, because this class's own setContentSize resizes the
    // container instead.
    SGNode::setContentSize(size);
}

SGNode* SGScrollView::getContainer() const
{
    return m_container;
}

void SGScrollView::setContainer(SGNode* container)
{
    // Null is refused so that the current container stays in place; most methods use it without a
    // test.
    if (container == nullptr)
    {
        return;
    }
    // The new container may be the current one, which removing the children would free.
    Retained<SGNode> held(container);
    removeAllChildrenWithCleanup(true);
    // Assigned before addChild, which would otherwise take the new node for ordinary content and
    // add it to the old container.
    m_container = container;
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(SGPoint(0, 0));
    addChild(m_container);
    setViewSize(m_viewSize);
}

int SGScrollView::getDirection() const
{
    return m_direction;
}

void SGScrollView::setDirection(int direction)
{
    m_direction = direction;
}

SGScrollViewDelegate* SGScrollView::getDelegate() const
{
    return m_delegate;
}

void SGScrollView::setDelegate(SGScrollViewDelegate* delegate)
{
    m_delegate = delegate;
}

bool SGScrollView::isClippingToBounds() const
{
    return m_isClippingToBounds;
}

void SGScrollView::setClippingToBounds(bool clipping)
{
    m_isClippingToBounds = clipping;
}

void SGScrollView::registerScriptHandler(int handler, int scriptHandlerType)
{
    // Releases the handler already held for this type, which overwriting the entry would lose.
    unregisterScriptHandler(scriptHandlerType);
    m_scriptHandlers[scriptHandlerType] = handler;
}

void SGScrollView::unregisterScriptHandler(int scriptHandlerType)
{
    auto found = m_scriptHandlers.find(scriptHandlerType);
    if (found == m_scriptHandlers.end())
    {
        return;
    }
    // Copied out because erasing invalidates the iterator. The entry is gone before the release,
    // so a lookup made meanwhile cannot return the released handler.
    const int handler = found->second;
    m_scriptHandlers.erase(found);
    releaseScriptHandler(handler);
}

int SGScrollView::getScriptHandler(int scriptHandlerType) const
{
    auto found = m_scriptHandlers.find(scriptHandlerType);
    // 0 stands for no handler of this type.
    return found == m_scriptHandlers.end() ? 0 : found->second;
}

void SGScrollView::setContentSize(const SGSize& size)
{
    // The size can be set before there is a container, and the call then has no effect. Otherwise
    // the insets are recomputed, since they depend on the content size.
    if (m_container != nullptr)
    {
        m_container->setContentSize(size);
        updateInset();
    }
}

const SGSize& SGScrollView::getContentSize() const
{
    // Callers asking for the content size get the container's; the view's own size is returned by
    // getViewSize.
    return m_container != nullptr ? m_container->getContentSize() : SGLayer::getContentSize();
}

void SGScrollView::addChild(SGNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void SGScrollView::addChild(SGNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void SGScrollView::addChild(SGNode* child, int zOrder, int tag)
{
    // Positions are taken from the lower left corner, for the container and its content alike; the
    // offset arithmetic counts on this for the container.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(SGPoint(0, 0));
    if (child == m_container)
    {
        SGLayer::addChild(child, zOrder, tag);
    }
    else
    {
        m_container->addChild(child, zOrder, tag);
    }
}

SGRect SGScrollView::viewRectInWorld()
{
    SGPoint origin = convertToWorldSpace(SGPoint(0, 0));
    float scaleX = 1;
    float scaleY = 1;
    // Multiplies the scales of the view and its ancestors, so that the view's size can be stated
    // in world units.
    for (SGNode* node = this; node != nullptr; node = node->getParent())
    {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    // A mirrored ancestor puts the origin on the other side; the rectangle stays positive.
    if (scaleX < 0)
    {
        // With width 200, scale -1 and origin 300 the view covers 100 to 300, so the origin
        // becomes 100 and the scale 1. A negative width would upset the comparisons made with the
        // rectangle.
        origin.x += m_viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0)
    {
        origin.y += m_viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return SGRect(origin.x, origin.y, m_viewSize.width * scaleX, m_viewSize.height * scaleY);
}

void SGScrollView::visit()
{
    SGEGLViewProtocol* view = glView();
    if (!isVisible() || !m_isClippingToBounds || view == nullptr)
    {
        SGLayer::visit();
        return;
    }
    // The enclosing scissor state comes back after the children are drawn.
    const ScissorClipScope outer;
    SGRect clip = viewRectInWorld();
    if (!view->isScissorEnabled())
    {
        glEnable(GL_SCISSOR_TEST);
    }
    else
    {
        // Nested clipping keeps only the shared part: a view from 0 to 200 inside a parent clip
        // from 150 to 400 leaves 150 to 200, a width of 50.
        const SGRect parent = view->getScissorRect();
        if (clip.intersectsRect(parent))
        {
            const float x = std::max(clip.getMinX(), parent.getMinX());
            const float y = std::max(clip.getMinY(), parent.getMinY());
            clip = SGRect(x, y, std::min(clip.getMaxX(), parent.getMaxX()) - x,
                          std::min(clip.getMaxY(), parent.getMaxY()) - y);
        }
        else
        {
            clip = parent;
        }
    }
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    SGLayer::visit();
}

bool SGScrollView::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    // Once a drag has passed its threshold further fingers are refused, so a drag cannot turn into
    // a pinch. A third finger may still join before that, but neither branch below nor the move
    // handler acts on three.
    if (!isVisible() || m_touches->count() > 2 || m_isTouchMoved)
    {
        return false;
    }
    // Going into the container's space and back out gives the touch's world position, the space in
    // which the view's rectangle is stated.
    const SGPoint world =
        m_container->convertToWorldSpace(m_container->convertTouchToNodeSpace(touch));
    if (!viewRectInWorld().containsPoint(world))
    {
        return false;
    }
    if (!m_touches->containsObject(touch))
    {
        m_touches->addObject(touch);
    }
    // The first finger prepares a drag. Setting m_isDragging also makes a running deceleration or
    // animated report unschedule itself at its next step, and clearing the distance drops the
    // speed left from the previous drag.
    if (m_touches->count() == 1)
    {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_isTouchMoved = false;
        m_isDragging = true;
        m_scrollDistance = SGPoint(0, 0);
        m_touchLength = 0;
    }
    else if (m_touches->count() == 2)
    {
        const SGPoint first =
            convertTouchToNodeSpace(static_cast<SGTouch*>(m_touches->objectAtIndex(0)));
        const SGPoint second =
            convertTouchToNodeSpace(static_cast<SGTouch*>(m_touches->objectAtIndex(1)));
        // The second finger ends the drag mode and stores the midpoint and the starting distance.
        // That distance stays as the reference for the whole pinch; it is not updated while the
        // fingers move.
        m_touchPoint = (first + second) * 0.5f;
        m_touchLength = touchDistanceInContainer();
        m_isDragging = false;
    }
    return true;
}

// Measured in the container's space, where distances shrink as the scale grows. Starting at scale
// 1 with fingers 100 apart, spreading them to 150 gives 1 * 150 / 100 = 1.5. At scale 1.5 the same
// fingers measure 100, so 1.5 * 100 / 100 stays at 1.5 and the zoom does not run away.
float SGScrollView::touchDistanceInContainer() const
{
    return distance(
        m_container->convertTouchToNodeSpace(static_cast<SGTouch*>(m_touches->objectAtIndex(0))),
        m_container->convertTouchToNodeSpace(static_cast<SGTouch*>(m_touches->objectAtIndex(1))));
}

void SGScrollView::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isVisible() || !m_touches->containsObject(touch))
    {
        return;
    }
    // After a pinch loses one finger, the remaining one does nothing here: m_isDragging is false
    // until every finger is lifted and a new touch begins.
    if (m_touches->count() == 1 && m_isDragging)
    {
        const SGRect frame = viewRectInWorld();
        const SGPoint newPoint =
            convertTouchToNodeSpace(static_cast<SGTouch*>(m_touches->objectAtIndex(0)));
        SGPoint move = newPoint - m_touchPoint;
        float dis = 0;
        // Only movement along the permitted direction counts towards the threshold, so a sideways
        // swipe does not start a vertical scroll.
        if (m_direction == kSGScrollViewDirectionVertical)
        {
            dis = move.y;
        }
        else if (m_direction == kSGScrollViewDirectionHorizontal)
        {
            dis = move.x;
        }
        else
        {
            dis = std::hypot(move.x, move.y);
        }
        if (!m_isTouchMoved)
        {
            SGEGLViewProtocol* view = glView();
            const float scale =
                view != nullptr ? (view->getScaleX() + view->getScaleY()) * 0.5f : 1;
            // At least 1, because the value is used as a divisor below.
            const int dpi = std::max(SGDevice::getDPI(), 1);
            // The view scale turns points into pixels, and the dpi turns these into inches. At 160
            // dpi and scale 1 a movement of 6 points is still ignored and one of 8 starts the
            // drag.
            if (std::fabs(dis * scale / dpi) < kMoveInchThreshold)
            {
                // m_touchPoint is left as it was, so several small moves add up until they pass
                // the threshold together.
                return;
            }
            // The first move past the threshold only starts the drag.
            move = SGPoint(0, 0);
        }
        // Updated even when the finger is outside the view, so that the content does not jump by
        // the whole detour when the finger comes back.
        m_touchPoint = newPoint;
        m_isTouchMoved = true;
        if (frame.containsPoint(convertToWorldSpace(newPoint)))
        {
            if (m_direction == kSGScrollViewDirectionVertical)
            {
                move = SGPoint(0, move.y);
            }
            else if (m_direction == kSGScrollViewDirectionHorizontal)
            {
                move = SGPoint(move.x, 0);
            }
            // The latest step doubles as the starting speed of the deceleration after release.
            m_scrollDistance = move;
            setContentOffset(m_container->getPosition() + move);
        }
    }
    else if (m_touches->count() == 2 && !m_isDragging && m_touchLength > 0)
    {
        // A pinch that began with both fingers on one point has no scale to compare with.
        setZoomScale(getZoomScale() * touchDistanceInContainer() / m_touchLength);
    }
}

void SGScrollView::sgTouchEnded(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isVisible())
    {
        return;
    }
    if (m_touches->containsObject(touch))
    {
        // Tested before the touch is removed and before endDrag clears the flag, as both
        // conditions would fail afterwards. A tap that stayed under the threshold starts no
        // deceleration.
        if (m_touches->count() == 1 && m_isTouchMoved)
        {
            scheduleCallback(scheduleCallbackOf(&SGScrollView::decelerateScroll));
        }
        m_touches->removeObject(touch);
    }
    if (m_touches->count() == 0)
    {
        endDrag();
    }
}

void SGScrollView::sgTouchCancelled(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isVisible())
    {
        return;
    }
    // Unlike a normal end, a cancelled touch starts no deceleration, so the container stays where
    // the drag left it.
    m_touches->removeObject(touch);
    if (m_touches->count() == 0)
    {
        endDrag();
    }
}

void SGScrollView::endDrag()
{
    m_isDragging = false;
    m_isTouchMoved = false;
}

SGArray* SGScrollView::touches() const
{
    return m_touches.get();
}

void SGScrollView::decelerateScroll(float /*dt*/)
{
    // A new finger has taken hold of the content, so the run stops without settling.
    if (m_isDragging)
    {
        unscheduleCallback(scheduleCallbackOf(&SGScrollView::decelerateScroll));
        return;
    }
    m_container->setPosition(m_container->getPosition() + m_scrollDistance);
    // With bouncing the run may go on into the inset margin and is brought back later; without it
    // the run ends at the plain limits.
    const SGPoint maxBound = m_isBounceable ? m_maxInset : maxContainerOffset();
    const SGPoint minBound = m_isBounceable ? m_minInset : minContainerOffset();
    // Read before setContentOffset may clamp the container, so the bound test below still sees an
    // overshoot.
    const SGPoint position = m_container->getPosition();
    m_scrollDistance = m_scrollDistance * kScrollDeceleration;
    // The container has already moved; this call applies the limits when bouncing is off and
    // notifies the delegate.
    setContentOffset(position);

    // Uses the distance already reduced for the next step, and both axes must be slow.
    const bool isSlow = std::fabs(m_scrollDistance.x) <= 1 && std::fabs(m_scrollDistance.y) <= 1;
    const bool isAtBound = position.y <= minBound.y || position.y >= maxBound.y ||
                           position.x <= minBound.x || position.x >= maxBound.x;
    if (isSlow || isAtBound)
    {
        unscheduleCallback(scheduleCallbackOf(&SGScrollView::decelerateScroll));
        // Brings a container that overshot back within the limits, for example from x -320 to
        // -300.
        settleContainer(true);
    }
}

void SGScrollView::settleContainer(bool animated)
{
    const SGPoint minOffset = minContainerOffset();
    const SGPoint maxOffset = maxContainerOffset();
    const SGPoint old = m_container->getPosition();
    SGPoint settled = old;
    // Only axes the direction allows are corrected; the other keeps its position.
    if (m_direction == kSGScrollViewDirectionBoth ||
        m_direction == kSGScrollViewDirectionHorizontal)
    {
        settled.x = std::max(minOffset.x, std::min(maxOffset.x, settled.x));
    }
    if (m_direction == kSGScrollViewDirectionBoth || m_direction == kSGScrollViewDirectionVertical)
    {
        settled.y = std::max(minOffset.y, std::min(maxOffset.y, settled.y));
    }
    // When nothing has to be corrected, no action is started and the delegate is not told.
    if (settled.x != old.x || settled.y != old.y)
    {
        setContentOffset(settled, animated);
    }
}

void SGScrollView::onAnimatedScrollStep(float /*dt*/)
{
    // A finger on the content ends the periodic reports; the drag sends its own through
    // setContentOffset.
    if (m_isDragging)
    {
        unscheduleCallback(scheduleCallbackOf(&SGScrollView::onAnimatedScrollStep));
        return;
    }
    if (m_delegate != nullptr)
    {
        m_delegate->scrollViewDidScroll(this);
    }
}

void SGScrollView::onAnimatedScrollEnd()
{
    unscheduleCallback(scheduleCallbackOf(&SGScrollView::onAnimatedScrollStep));
    // One last report after the move, so that the delegate also learns the final position.
    if (m_delegate != nullptr)
    {
        m_delegate->scrollViewDidScroll(this);
    }
}

} // namespace engine2d::extension
