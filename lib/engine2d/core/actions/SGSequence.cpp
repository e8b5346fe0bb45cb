/*
 * Runs two actions within one progress range, divided at the first action's share of the total
 * duration. Each update picks the action the progress falls in, rescales the progress to that
 * action's own 0 to 1, and finishes or rewinds the other one when the split is crossed. The index
 * of the action last run ties start, update and stop together. Longer lists are folded into nested
 * pairs.
 */
#include "core/actions/SGSequence.h"

#include "core/actions/ExtraAction.h"
#include "core/actions/action_folding.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGSequence::SGSequence() = default;

SGSequence::~SGSequence() = default;

SGSequence* SGSequence::createWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second)
{
    return createInitialised<SGSequence>([&](SGSequence* sequence)
                                         { return sequence->initWithTwoActions(first, second); });
}

SGSequence* SGSequence::createWithActions(SGFiniteTimeAction* first, ...)
{
    va_list actions;
    va_start(actions, first);
    SGSequence* sequence = createWithVariableList(first, actions);
    va_end(actions);
    return sequence;
}

SGSequence* SGSequence::createWithVariableList(SGFiniteTimeAction* first, va_list actions)
{
    return foldActionList<SGSequence>(first, actions);
}

SGSequence* SGSequence::create(SGArray* actions)
{
    return foldActionArray<SGSequence>(actions);
}

bool SGSequence::initWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second)
{
    if (first == nullptr || second == nullptr)
    {
        SGLogError("SGSequence: refused a null action (first %p, second %p)",
                    static_cast<void*>(first), static_cast<void*>(second));
        return false;
    }
    initWithDuration(first->getDuration() + second->getDuration());
    m_actions[0].reset(first);
    m_actions[1].reset(second);
    return true;
}

SGObject* SGSequence::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGSequence>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithTwoActions(autoreleasedCopy(m_actions[0].get()),
                             autoreleasedCopy(m_actions[1].get()));
    return copy;
}

void SGSequence::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    // Durations of 1 and 3 give a split of 0.25.
    m_split = m_actions[0]->getDuration() / getDuration();
    // A sequence that is started again must forget the last run, or update would take an inner
    // action for already started.
    m_last = -1;
}

void SGSequence::stop()
{
    if (m_last != -1)
    {
        m_actions[m_last]->stop();
    }
    SGActionInterval::stop();
}

void SGSequence::update(float time)
{
    // Inner actions may remove the target from its parent or stop this sequence while they
    // run; the sequence keeps itself alive until it is done with its own fields.
    Retained<SGSequence> self(this);
    int found = 0;
    float localTime = 0.0f;
    if (time < m_split)
    {
        // With a split of 0.25, progress 0.1 becomes 0.4 for the first action.
        localTime = m_split != 0.0f ? time / m_split : 1.0f;
        if (m_last == 1)
        {
            // Running backwards: the second action goes back to its start.
            m_actions[1]->update(0.0f);
            m_actions[1]->stop();
        }
    }
    else
    {
        found = 1;
        // With a split of 0.25, progress 0.625 becomes 0.5 for the second action. A split of 1
        // leaves the second no time, so it goes straight to its end instead of dividing by zero.
        localTime = m_split == 1.0f ? 1.0f : (time - m_split) / (1.0f - m_split);
        if (m_last == -1)
        {
            // The first action was skipped over: it still runs to its end.
            m_actions[0]->startWithTarget(getTarget());
            m_actions[0]->update(1.0f);
            m_actions[0]->stop();
        }
        else if (m_last == 0)
        {
            // Frames seldom land exactly on the split, so the first action is brought to its end
            // state before it is stopped.
            m_actions[0]->update(1.0f);
            m_actions[0]->stop();
        }
    }
    SGFiniteTimeAction* action = m_actions[found].get();
    // An action that is done is not updated again, which keeps an instant one from firing on every
    // later frame.
    if (found == m_last && action->isDone())
    {
        return;
    }
    if (found != m_last)
    {
        action->startWithTarget(getTarget());
    }
    action->update(localTime);
    m_last = found;
}

SGActionInterval* SGSequence::reverse()
{
    SGFiniteTimeAction* second = m_actions[1]->reverse();
    SGFiniteTimeAction* first = m_actions[0]->reverse();
    if (first == nullptr || second == nullptr)
    {
        SGLogError("SGSequence: no reverse, an inner action has none");
        return nullptr;
    }
    // The order is swapped as well: a then b becomes b's reverse, then a's.
    return createWithTwoActions(second, first);
}

} // namespace engine2d
