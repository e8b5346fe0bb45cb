/*
 * Drives an inner action with the value of a cubic polynomial in the time, computed anew from four
 * stored controls on each update; reversing and copying carry those controls to the new ease.
 */
#include "extension/uiaction/SGEaseBezierAction.h"

#include <cmath>

namespace engine2d::extension
{

SGEaseBezierAction* SGEaseBezierAction::create(SGActionInterval* inner)
{
    return createAround<SGEaseBezierAction>(inner);
}

void SGEaseBezierAction::setBezierParameters(float p0, float p1, float p2, float p3)
{
    m_p0 = p0;
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
}

void SGEaseBezierAction::update(float time)
{
    const float rest = 1.0f - time;
    // With controls 0, 0, 1, 1 and time 0.25 only the last two terms count: 0.140625 + 0.015625 =
    // 0.15625.
    const float value = m_p0 * std::pow(rest, 3.0f) + 3.0f * m_p1 * time * rest * rest +
                        3.0f * m_p2 * time * time * rest + m_p3 * std::pow(time, 3.0f);
    getInnerAction()->update(value);
}

SGActionInterval* SGEaseBezierAction::reverse()
{
    SGEaseBezierAction* reversed = create(reverseOfInner());
    // A null inner reverse yields no ease to set controls on.
    if (reversed != nullptr)
    {
        reversed->setBezierParameters(m_p3, m_p2, m_p1, m_p0);
    }
    return reversed;
}

SGObject* SGEaseBezierAction::copyInto(SGCopyTarget* target)
{
    SGEaseBezierAction* copy = copyEaseInto<SGEaseBezierAction>(target);
    copy->setBezierParameters(m_p0, m_p1, m_p2, m_p3);
    return copy;
}

} // namespace engine2d::extension
