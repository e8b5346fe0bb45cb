/*
 * Maps progress to a segment of the point array and a local position inside it, then blends four
 * neighbouring points into a position. The start fixes the segment length and clears the drift;
 * each update adds to the drift whatever moved the target since the position it last recorded. The
 * result goes through the virtual updatePosition, and an override has to record where it put the
 * target, because the next update measures drift from there.
 */
#include "core/actions/SGCardinalSplineTo.h"

#include "core/log/SGLog.h"
#include "core/node/SGNode.h"

#include <algorithm>

namespace engine2d
{

namespace
{

// The point at local progress u of the segment from p1 to p2, with p0 and p3 its neighbours.
// The sums run in this order: the path is pinned to the float results.
SGPoint cardinalSplinePoint(const SGPoint& p0, const SGPoint& p1, const SGPoint& p2,
                            const SGPoint& p3, float tension, float u)
{
    // Tension 1 makes s zero, so p0 and p3 drop out and the segment is straight; tension 0 gives s
    // = 0.5.
    const float s = (1.0f - tension) / 2.0f;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float b1 = s * (-u3 + 2.0f * u2 - u);
    // The weights sum to 1 for any tension: u = 0 gives p1 and u = 1 gives p2, so neighbouring
    // segments meet at their shared point.
    const float b2 = s * (-u3 + u2) + (2.0f * u3 - 3.0f * u2 + 1.0f);
    const float b3 = s * (u3 - 2.0f * u2 + u) + (-2.0f * u3 + 3.0f * u2);
    const float b4 = s * (u3 - u2);
    const float x = ((b1 * p0.x + b2 * p1.x) + b3 * p2.x) + b4 * p3.x;
    const float y = ((b1 * p0.y + b2 * p1.y) + b3 * p2.y) + b4 * p3.y;
    return SGPoint(x, y);
}

bool hasSegment(const SGPointArray* points)
{
    return points != nullptr && points->count() >= 2;
}

} // namespace

SGCardinalSplineTo::SGCardinalSplineTo() = default;

SGCardinalSplineTo::~SGCardinalSplineTo() = default;

SGCardinalSplineTo* SGCardinalSplineTo::create(float duration, SGPointArray* points,
                                               float tension)
{
    return createSpline<SGCardinalSplineTo>(duration, points, tension);
}

bool SGCardinalSplineTo::initWithDuration(float duration, SGPointArray* points, float tension)
{
    // Refused before any member changes, so a failed call leaves the earlier setup usable.
    if (!hasSegment(points))
    {
        SGLogError("cardinal spline: refused a point array with %u points, needs at least 2",
                    points != nullptr ? points->count() : 0u);
        return false;
    }
    SGActionInterval::initWithDuration(duration);
    m_points.reset(points);
    m_tension = tension;
    return true;
}

SGObject* SGCardinalSplineTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGCardinalSplineTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_points.get(), m_tension);
    return copy;
}

void SGCardinalSplineTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    // Five points make four segments of 0.25 each. Zero marks an array too short to run, and
    // update tests for it before dividing.
    m_segmentLength = hasSegment(m_points.get()) ? 1.0f / (m_points->count() - 1) : 0.0f;
    m_previousPosition = target != nullptr ? target->getPosition() : SGPoint();
    m_accumulatedOffset = SGPoint();
}

void SGCardinalSplineTo::update(float time)
{
    SGNode* target = getTarget();
    // The array is shared and can shrink while the action runs.
    if (target == nullptr || !hasSegment(m_points.get()) || m_segmentLength == 0.0f)
    {
        return;
    }
    const unsigned int last = m_points->count() - 1;
    // The end is set directly, so rounding in the division cannot keep the target off the last
    // point.
    unsigned int segment = last;
    float local = 1.0f;
    if (time != 1.0f)
    {
        // With a segment length of 0.25, time 0.6 falls in segment 2 with local progress (0.6 -
        // 0.5) / 0.25 = 0.4.
        segment = static_cast<unsigned int>(time / m_segmentLength);
        local = (time - m_segmentLength * segment) / m_segmentLength;
    }
    const auto pointAt = [&](long long index) {
        return m_points->get(static_cast<unsigned int>(std::clamp<long long>(index, 0, last)));
    };
    // Signed, so that p - 1 in the first segment is -1 and clamps to point 0 instead of wrapping.
    // Past the end the last point is repeated.
    const long long p = segment;
    SGPoint position = cardinalSplinePoint(pointAt(p - 1), pointAt(p), pointAt(p + 1),
                                           pointAt(p + 2), m_tension, local);

    // Whatever moved the target since the last frame keeps its share of the path.
    const SGPoint moved = target->getPosition() - m_previousPosition;
    if (moved.x != 0.0f || moved.y != 0.0f)
    {
        // The drift is kept for all later frames. A single outside push of (5, 0) is counted once,
        // since the recorded position then includes it.
        m_accumulatedOffset = m_accumulatedOffset + moved;
    }
    position = position + m_accumulatedOffset;
    updatePosition(position);
}

SGActionInterval* SGCardinalSplineTo::reverse()
{
    if (!hasSegment(m_points.get()))
    {
        return nullptr;
    }
    // Absolute points only need their order reversed; the start position plays no part.
    return create(getDuration(), m_points->reverse(), m_tension);
}

void SGCardinalSplineTo::updatePosition(const SGPoint& position)
{
    getTarget()->setPosition(position);
    m_previousPosition = position;
}

SGPointArray* SGCardinalSplineTo::getPoints() const
{
    return m_points.get();
}

void SGCardinalSplineTo::setPoints(SGPointArray* points)
{
    m_points.reset(points);
}

float SGCardinalSplineTo::getTension() const
{
    return m_tension;
}

void SGCardinalSplineTo::setPreviousPosition(const SGPoint& position)
{
    m_previousPosition = position;
}

} // namespace engine2d
