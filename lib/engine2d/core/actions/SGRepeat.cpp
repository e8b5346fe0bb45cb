#include "core/actions/SGRepeat.h"

#include "core/actions/SGActionInstant.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

#include <cmath>

namespace engine2d
{

SGRepeat::SGRepeat() = default;

SGRepeat::~SGRepeat() = default;

SGRepeat* SGRepeat::create(SGFiniteTimeAction* action, unsigned int times)
{
    return createInitialised<SGRepeat>([&](SGRepeat* repeat)
                                       { return repeat->initWithAction(action, times); });
}

bool SGRepeat::initWithAction(SGFiniteTimeAction* action, unsigned int times)
{
    if (action == nullptr)
    {
        SGLogError("SGRepeat: refused a null action");
        return false;
    }
    if (times > kMaxTimes)
    {
        SGLogWarning("SGRepeat: count %u clamped to %u", times, kMaxTimes);
        times = kMaxTimes;
    }
    initWithDuration(action->getDuration() * static_cast<float>(times));
    m_createdTimes = times;
    m_times = times;
    m_innerAction.reset(action);
    m_isInstant = dynamic_cast<SGActionInstant*>(action) != nullptr;
    if (m_isInstant && m_times > 0)
    {
        // Starting an instant action does not fire it: it fires at the boundaries only.
        --m_times;
    }
    m_total = 0;
    return true;
}

SGObject* SGRepeat::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGRepeat>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithAction(autoreleasedCopy(m_innerAction.get()), m_createdTimes);
    return copy;
}

bool SGRepeat::isDone() const
{
    return m_total == m_times;
}

void SGRepeat::startWithTarget(SGNode* target)
{
    m_total = 0;
    m_nextSplit = m_innerAction->getDuration() / getDuration();
    SGActionInterval::startWithTarget(target);
    m_innerAction->startWithTarget(target);
}

void SGRepeat::stop()
{
    m_innerAction->stop();
    SGActionInterval::stop();
}

void SGRepeat::update(float time)
{
    Retained<SGRepeat> self(this);
    SGFiniteTimeAction* inner = m_innerAction.get();
    const float cycleShare = inner->getDuration() / getDuration();
    if (time < m_nextSplit)
    {
        inner->update(std::fmod(time * static_cast<float>(m_times), 1.0f));
        return;
    }
    // The end of the last cycle is left to the progress reaching 1: the summed boundaries can
    // fall just short of 1, and ending that cycle here too would restart and end it twice.
    // Instant actions fire at the boundaries only, the last one included.
    const unsigned int boundaries = m_isInstant || m_times == 0 ? m_times : m_times - 1;
    while (time > m_nextSplit && m_total < boundaries)
    {
        inner->update(1.0f);
        ++m_total;
        inner->stop();
        inner->startWithTarget(getTarget());
        m_nextSplit += cycleShare;
    }
    if (time >= 1.0f && m_total < m_times)
    {
        ++m_total;
    }
    if (m_isInstant)
    {
        // An instant action never fires a second time within a boundary.
        return;
    }
    if (m_total == m_times)
    {
        inner->update(1.0f);
        inner->stop();
    }
    else
    {
        inner->update(time - (m_nextSplit - cycleShare));
    }
}

SGActionInterval* SGRepeat::reverse()
{
    SGFiniteTimeAction* inner = m_innerAction->reverse();
    if (inner == nullptr)
    {
        SGLogError("SGRepeat: no reverse, the inner action has none");
        return nullptr;
    }
    return create(inner, m_createdTimes);
}

} // namespace engine2d
