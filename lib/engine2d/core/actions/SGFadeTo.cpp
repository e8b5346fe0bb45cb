/*
 * Interpolates the target's opacity between two bytes. The end value is fixed at init and the
 * start value is read from the node when the action starts, so startWithTarget has to run before
 * update.
 */
#include "core/actions/SGFadeTo.h"

#include "core/actions/byte_steps.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGFadeTo* SGFadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new SGFadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool SGFadeTo::initWithDuration(float duration, uint8_t opacity)
{
    SGActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

SGObject* SGFadeTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFadeTo>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // m_fromOpacity needs no copying: startWithTarget reads it from the node the copy is started
    // on.
    copy->m_toOpacity = m_toOpacity;
    return copy;
}

void SGFadeTo::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target != nullptr)
    {
        m_fromOpacity = target->getOpacity();
    }
}

void SGFadeTo::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setOpacity(interpolatedByte(m_fromOpacity, m_toOpacity, time));
    }
}

} // namespace engine2d
