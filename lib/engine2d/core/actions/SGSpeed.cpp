/*
 * Changes the rate of an inner action by scaling the frame time handed to its step, so this class
 * keeps no clock of its own. Start and stop reach both the base and the inner action. The inner
 * action can be null, for example after setInnerAction with null; step then does nothing and
 * isDone reports true, so the action counts as finished.
 */
#include "core/actions/SGSpeed.h"

#include "core/actions/SGActionInterval.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGSpeed::SGSpeed() = default;

SGSpeed::~SGSpeed() = default;

SGSpeed* SGSpeed::create(SGActionInterval* action, float speed)
{
    auto* created = new SGSpeed();
    if (!created->initWithAction(action, speed))
    {
        delete created;
        return nullptr;
    }
    created->autorelease();
    return created;
}

bool SGSpeed::initWithAction(SGActionInterval* action, float speed)
{
    if (action == nullptr)
    {
        SGLogError("SGSpeed: no inner action given");
        return false;
    }
    m_innerAction.reset(action);
    m_speed = speed;
    return true;
}

SGObject* SGSpeed::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGSpeed>(target);
    SGCopyTarget base(copy);
    SGAction::copyInto(&base);
    if (m_innerAction)
    {
        auto* inner = static_cast<SGActionInterval*>(m_innerAction->copy());
        copy->initWithAction(inner, m_speed);
        // The copy came with a reference owned by this method; the new speed action has retained
        // it by now, so that reference is given up.
        inner->release();
    }
    else
    {
        copy->m_speed = m_speed;
    }
    return copy;
}

bool SGSpeed::isDone() const
{
    return !m_innerAction || m_innerAction->isDone();
}

void SGSpeed::startWithTarget(SGNode* target)
{
    SGAction::startWithTarget(target);
    if (m_innerAction)
    {
        m_innerAction->startWithTarget(target);
    }
}

void SGSpeed::stop()
{
    if (m_innerAction)
    {
        m_innerAction->stop();
    }
    SGAction::stop();
}

void SGSpeed::step(float dt)
{
    if (m_innerAction)
    {
        // At speed 2 a frame time of 0.1 reaches the inner action as 0.2; at speed 0 it gets 0 on
        // each frame.
        m_innerAction->step(dt * m_speed);
    }
}

SGSpeed* SGSpeed::reverse()
{
    if (!m_innerAction)
    {
        return nullptr;
    }
    SGActionInterval* reversed = m_innerAction->reverse();
    return reversed != nullptr ? create(reversed, m_speed) : nullptr;
}

float SGSpeed::getSpeed() const
{
    return m_speed;
}

void SGSpeed::setSpeed(float speed)
{
    m_speed = speed;
}

SGActionInterval* SGSpeed::getInnerAction() const
{
    return m_innerAction.get();
}

// Swaps the stored action without stopping the old one or starting the new one.
void SGSpeed::setInnerAction(SGActionInterval* action)
{
    m_innerAction.reset(action);
}

} // namespace engine2d
