/*
 * Blends a node's colour into a fixed one. The start captures the colour to leave from, and update
 * mixes each channel by the progress, so 0 gives the captured colour and 1 the requested one.
 */
#include "core/actions/SGTintTo.h"

#include "core/actions/byte_steps.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGTintTo* SGTintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    auto* action = new SGTintTo();
    action->initWithDuration(duration, red, green, blue);
    action->autorelease();
    return action;
}

bool SGTintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    SGActionInterval::initWithDuration(duration);
    m_to = sgColor3B{red, green, blue};
    return true;
}

SGObject* SGTintTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGTintTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // m_from is left out, since starting the copy on a target reads it afresh.
    copy->m_to = m_to;
    return copy;
}

void SGTintTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_from = target->getColor();
    }
}

void SGTintTo::update(float time)
{
    if (SGNode* target = getTarget())
    {
        // From 200 to 100, a progress of 0.25 gives 175.
        target->setColor(sgColor3B{interpolatedByte(m_from.r, m_to.r, time),
                                   interpolatedByte(m_from.g, m_to.g, time),
                                   interpolatedByte(m_from.b, m_to.b, time)});
    }
}

} // namespace engine2d
