/*
 * Reuses the absolute spline's update and shifts its result by the position saved at the start.
 * The shift happens in updatePosition, which the base update calls once it has computed a point,
 * so the base arithmetic works on offsets throughout.
 */
#include "core/actions/SGCardinalSplineBy.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGCardinalSplineBy::SGCardinalSplineBy() = default;

SGCardinalSplineBy* SGCardinalSplineBy::create(float duration, SGPointArray* points,
                                               float tension)
{
    return createSpline<SGCardinalSplineBy>(duration, points, tension);
}

SGObject* SGCardinalSplineBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGCardinalSplineBy>(target);
    SGCopyTarget base(copy);
    // The base fills in the object made here; the start position is left out because each start
    // sets it.
    return SGCardinalSplineTo::copyInto(&base);
}

void SGCardinalSplineBy::startWithTarget(SGNode* target)
{
    SGCardinalSplineTo::startWithTarget(target);
    m_startPosition = target != nullptr ? target->getPosition() : SGPoint();
}

SGActionInterval* SGCardinalSplineBy::reverse()
{
    const SGPointArray* points = getPoints();
    if (points == nullptr || points->count() < 2)
    {
        return nullptr;
    }
    // The reversed path starts at the end of this one: its offsets are the negated steps
    // between neighbours, summed from the last step back to the first.
    const std::vector<SGPoint>& offsets = points->getPoints();
    std::vector<SGPoint> reversed;
    reversed.reserve(offsets.size());
    // Offsets (0, 0), (10, 0), (10, 5) become (0, 0), (0, -5), (-10, -5): last step undone first.
    SGPoint position = -offsets[0];
    reversed.push_back(position);
    for (size_t i = offsets.size() - 1; i >= 1; --i)
    {
        position = position + (-(offsets[i] - offsets[i - 1]));
        reversed.push_back(position);
    }
    SGPointArray* array = SGPointArray::create(static_cast<unsigned int>(reversed.size()));
    array->setPoints(std::move(reversed));
    return create(getDuration(), array, getTension());
}

void SGCardinalSplineBy::updatePosition(const SGPoint& position)
{
    const SGPoint placed = position + m_startPosition;
    getTarget()->setPosition(placed);
    // The shifted position must be recorded, or the next update would take the start offset for an
    // outside move.
    setPreviousPosition(placed);
}

} // namespace engine2d
