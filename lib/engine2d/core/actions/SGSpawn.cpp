/*
 * Drives two actions from one progress value by making them equally long. The initialiser pads the
 * shorter one with a delay inside a sequence; start, stop and update then go to both, the first
 * before the second. Lists and arrays go through the shared fold templates, which build nested
 * pairs with createWithTwoActions.
 */
#include "core/actions/SGSpawn.h"

#include "core/actions/SGDelayTime.h"
#include "core/actions/SGSequence.h"
#include "core/actions/action_folding.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

#include <algorithm>

namespace engine2d
{

SGSpawn::SGSpawn() = default;

SGSpawn::~SGSpawn() = default;

SGSpawn* SGSpawn::createWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second)
{
    return createInitialised<SGSpawn>([&](SGSpawn* spawn)
                                      { return spawn->initWithTwoActions(first, second); });
}

SGSpawn* SGSpawn::createWithActions(SGFiniteTimeAction* first, ...)
{
    va_list actions;
    va_start(actions, first);
    SGSpawn* spawn = createWithVariableList(first, actions);
    va_end(actions);
    return spawn;
}

SGSpawn* SGSpawn::createWithVariableList(SGFiniteTimeAction* first, va_list actions)
{
    return foldActionList<SGSpawn>(first, actions);
}

SGSpawn* SGSpawn::create(SGArray* actions)
{
    return foldActionArray<SGSpawn>(actions);
}

bool SGSpawn::initWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second)
{
    if (first == nullptr || second == nullptr)
    {
        SGLogError("SGSpawn: refused a null action (first %p, second %p)",
                    static_cast<void*>(first), static_cast<void*>(second));
        return false;
    }
    const float firstDuration = first->getDuration();
    const float secondDuration = second->getDuration();
    initWithDuration(std::max(firstDuration, secondDuration));
    // Both actions are stored as given, then the shorter one is replaced by its padded form. With
    // durations of 3 and 1 the second becomes a sequence of itself and a delay of 2, and the spawn
    // lasts 3.
    m_first.reset(first);
    m_second.reset(second);
    if (firstDuration > secondDuration)
    {
        m_second.reset(SGSequence::createWithTwoActions(
            second, SGDelayTime::create(firstDuration - secondDuration)));
    }
    else if (secondDuration > firstDuration)
    {
        m_first.reset(SGSequence::createWithTwoActions(
            first, SGDelayTime::create(secondDuration - firstDuration)));
    }
    return true;
}

SGObject* SGSpawn::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGSpawn>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // The stored actions already include the padding, so the copy is built from the extended pair
    // and not from the two actions first passed in.
    copy->initWithTwoActions(autoreleasedCopy(m_first.get()), autoreleasedCopy(m_second.get()));
    return copy;
}

void SGSpawn::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_first->startWithTarget(target);
    m_second->startWithTarget(target);
}

void SGSpawn::stop()
{
    // The inner actions stop before the base does, the opposite order to the start.
    m_first->stop();
    m_second->stop();
    SGActionInterval::stop();
}

void SGSpawn::update(float time)
{
    // Keeps the spawn alive until both updates return: an inner update may run code that drops the
    // last other reference, and m_second is still read after the first update.
    Retained<SGSpawn> self(this);
    m_first->update(time);
    m_second->update(time);
}

SGActionInterval* SGSpawn::reverse()
{
    SGFiniteTimeAction* first = m_first->reverse();
    SGFiniteTimeAction* second = m_second->reverse();
    if (first == nullptr || second == nullptr)
    {
        SGLogError("SGSpawn: no reverse, an inner action has none");
        return nullptr;
    }
    return createWithTwoActions(first, second);
}

} // namespace engine2d
