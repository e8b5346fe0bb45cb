/*
 * Shifts a node's colour by signed amounts in proportion to the progress. The start stores the
 * node's colour, and each update computes the channels afresh from it, so rounding does not build
 * up over the frames and a colour set by other code during the run is overwritten.
 */
#include "core/actions/SGTintBy.h"

#include "core/actions/byte_steps.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGTintBy* SGTintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new SGTintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

bool SGTintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen,
                                int16_t deltaBlue)
{
    SGActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

SGObject* SGTintBy::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGTintBy>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_deltaR, m_deltaG, m_deltaB);
    return copy;
}

void SGTintBy::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        const sgColor3B& colour = target->getColor();
        m_fromR = colour.r;
        m_fromG = colour.g;
        m_fromB = colour.b;
    }
}

void SGTintBy::update(float time)
{
    if (SGNode* target = getTarget())
    {
        // With a red of 200 and a change of 100, half way gives 250 and the end gives 300, which
        // is stored as 44.
        target->setColor(sgColor3B{truncatedByte(m_fromR + m_deltaR * time),
                                   truncatedByte(m_fromG + m_deltaG * time),
                                   truncatedByte(m_fromB + m_deltaB * time)});
    }
}

SGTintBy* SGTintBy::reverse()
{
    // Negating an int16_t gives an int, so each amount is cast back.
    return create(getDuration(), static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                  static_cast<int16_t>(-m_deltaB));
}

} // namespace engine2d
