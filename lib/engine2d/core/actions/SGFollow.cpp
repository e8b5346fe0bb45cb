/*
 * Scrolls a target against the movement of a followed node. Init turns the window size and the
 * world rectangle into limits for the target's position, and step places the target from the
 * followed node's current position, clamped to those limits when a boundary is set. The limits are
 * not recomputed later, so they keep the window size read at init.
 */
#include "core/actions/SGFollow.h"

#include "core/log/SGLog.h"
#include "core/math/scalar_math.h"
#include "core/director_services/DirectorServices.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGFollow::SGFollow() = default;

SGFollow::~SGFollow() = default;

SGFollow* SGFollow::create(SGNode* followedNode, const SGRect& worldBoundary)
{
    auto* follow = new SGFollow();
    if (!follow->initWithTarget(followedNode, worldBoundary))
    {
        // Not autoreleased yet, so the failed object is deleted directly.
        delete follow;
        return nullptr;
    }
    follow->autorelease();
    return follow;
}

bool SGFollow::initWithTarget(SGNode* followedNode, const SGRect& worldBoundary)
{
    if (followedNode == nullptr)
    {
        SGLogError("SGFollow: no node to follow");
        return false;
    }
    m_followedNode.reset(followedNode);
    m_isBoundarySet = !worldBoundary.equals(kSGRectZero);
    m_isBoundaryFullyCovered = false;

    DirectorServices* services = DirectorServices::current();
    const SGSize winSize = services != nullptr ? services->getWinSize() : kSGSizeZero;
    m_fullScreenSize = SGPoint(winSize.width, winSize.height);
    m_halfScreenSize = m_fullScreenSize * 0.5f;

    if (m_isBoundarySet)
    {
        // The limits are positions of the target, hence the negated world coordinates. With a 480
        // x 320 window and a world of 960 x 640 at the origin, x runs from -480 to 0 and y from
        // -320 to 0.
        m_leftBoundary =
            -((worldBoundary.origin.x + worldBoundary.size.width) - m_fullScreenSize.x);
        m_rightBoundary = -worldBoundary.origin.x;
        m_topBoundary = -worldBoundary.origin.y;
        m_bottomBoundary =
            -((worldBoundary.origin.y + worldBoundary.size.height) - m_fullScreenSize.y);
        // A boundary smaller than the screen pins the target at the middle of the range.
        if (m_rightBoundary < m_leftBoundary)
        {
            // A world 300 wide at the origin in a 480 wide window gives left 180 and right 0; both
            // become 90, which leaves equal margins at the two sides.
            m_rightBoundary = m_leftBoundary = (m_leftBoundary + m_rightBoundary) / 2;
        }
        if (m_topBoundary < m_bottomBoundary)
        {
            m_topBoundary = m_bottomBoundary = (m_topBoundary + m_bottomBoundary) / 2;
        }
        if (m_topBoundary == m_bottomBoundary && m_leftBoundary == m_rightBoundary)
        {
            // Neither axis has room to scroll, which is also the case when the world is exactly as
            // large as the window. While the boundary is set, step then leaves the target's
            // position alone.
            m_isBoundaryFullyCovered = true;
        }
    }
    return true;
}

SGObject* SGFollow::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFollow>(target);
    SGCopyTarget base(copy);
    SGAction::copyInto(&base);
    copy->m_followedNode = m_followedNode;
    copy->m_isBoundarySet = m_isBoundarySet;
    copy->m_isBoundaryFullyCovered = m_isBoundaryFullyCovered;
    copy->m_halfScreenSize = m_halfScreenSize;
    copy->m_fullScreenSize = m_fullScreenSize;
    copy->m_leftBoundary = m_leftBoundary;
    copy->m_rightBoundary = m_rightBoundary;
    copy->m_topBoundary = m_topBoundary;
    copy->m_bottomBoundary = m_bottomBoundary;
    return copy;
}

bool SGFollow::isDone() const
{
    return !m_followedNode || !m_followedNode->isRunning();
}

void SGFollow::stop()
{
    // The followed node stays retained until the action is destroyed.
    SGAction::stop();
}

void SGFollow::step(float dt)
{
    SGNode* target = getTarget();
    if (target == nullptr || !m_followedNode)
    {
        return;
    }
    // Computed from scratch at each step, so dt plays no part. With a 480 x 320 window and the
    // node at (600, 100) this is (-360, 60); the 960 x 640 world above clamps it to (-360, 0).
    const SGPoint position = m_halfScreenSize - m_followedNode->getPosition();
    if (!m_isBoundarySet)
    {
        target->setPosition(position);
        return;
    }
    if (m_isBoundaryFullyCovered)
    {
        return;
    }
    target->setPosition(SGPoint(clampf(position.x, m_leftBoundary, m_rightBoundary),
                                clampf(position.y, m_bottomBoundary, m_topBoundary)));
}

bool SGFollow::isBoundarySet() const
{
    return m_isBoundarySet;
}

// Changes the flag only; the limits stay as init left them.
void SGFollow::setBoudarySet(bool isSet)
{
    m_isBoundarySet = isSet;
}

} // namespace engine2d
