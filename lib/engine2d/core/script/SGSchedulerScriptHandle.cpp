/*
 * Ties a script handler to a timer and an entry id for the scheduler. Construction takes the next
 * id and initialises the timer with the same handler id that the base class keeps. The paused and
 * deletion flags are only stored here, for others to read and act on.
 */
#include "core/script/SGSchedulerScriptHandle.h"

#include "core/scheduler/SGTimer.h"

namespace engine2d
{

namespace
{
// Ids only grow during a run; the first one handed out is 1.
unsigned int lastEntryId = 0;
} // namespace

SGSchedulerScriptHandle::SGSchedulerScriptHandle(int handler, float interval, bool paused)
    : SGScriptListenerHandle(handler), m_entryId(++lastEntryId),
      m_timer(Retained<SGTimer>::adopt(new SGTimer())), m_paused(paused)
{
    // The timer only gets the handler id; the base class releases the handler when the entry is
    // destroyed.
    m_timer->initForScriptHandler(handler, interval);
}

SGSchedulerScriptHandle::~SGSchedulerScriptHandle() = default;

SGSchedulerScriptHandle* SGSchedulerScriptHandle::create(int handler, float interval, bool paused)
{
    auto* entry = new SGSchedulerScriptHandle(handler, interval, paused);
    entry->autorelease();
    return entry;
}

unsigned int SGSchedulerScriptHandle::getEntryId() const
{
    return m_entryId;
}

SGTimer* SGSchedulerScriptHandle::getTimer() const
{
    return m_timer.get();
}

bool SGSchedulerScriptHandle::isPaused() const
{
    return m_paused;
}

void SGSchedulerScriptHandle::markForDeletion()
{
    m_markedForDeletion = true;
}

bool SGSchedulerScriptHandle::isMarkedForDeletion() const
{
    return m_markedForDeletion;
}

} // namespace engine2d
