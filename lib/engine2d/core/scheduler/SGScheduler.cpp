/*
 * Drives all timed work from update, which runs the negative, zero and positive priority lists,
 * then the timers of each target, then the script entries, and last unlinks the per-frame updates
 * marked on the way. Callbacks may call back into the scheduler at any point, so removal depends
 * on what is running. The lock flag turns the removal of a per-frame update into a mark,
 * m_currentTarget keeps the timer entry being walked from being freed, and script entries are
 * dropped by their own loop. m_updateTable finds a target's list node directly, and the node owns
 * the reference on the target.
 */
#include "core/scheduler/SGScheduler.h"

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "core/script/SGSchedulerScriptHandle.h"

#include <memory>
#include <vector>

namespace engine2d
{

namespace
{
constexpr unsigned int kTimersInitialCapacity = 10;
constexpr unsigned int kScriptEntriesInitialCapacity = 20;

// Targets held while a loop unschedules them one by one, so that a target destroyed by its
// last release cannot take a later one of the set with it.
using RetainedTargets = std::vector<Retained<SGObject>>;
} // namespace

SGScheduler::SGScheduler() = default;

SGScheduler::~SGScheduler()
{
    // Needed before the members are destroyed: a timer entry holds its array by raw pointer, and
    // only removeTimerEntry frees it.
    unscheduleAll();
}

float SGScheduler::getTimeScale() const
{
    return m_timeScale;
}

void SGScheduler::setTimeScale(float timeScale)
{
    m_timeScale = timeScale;
}

float SGScheduler::getMaxSecondPerFrame() const
{
    return m_maxSecondPerFrame;
}

void SGScheduler::setMaxSecondPerFrame(float seconds)
{
    m_maxSecondPerFrame = seconds;
}

void SGScheduler::scheduleCallback(SGScheduleCallback callback, SGObject* target, float interval,
                                   uint32_t repeat, float delay, bool paused)
{
    if (target == nullptr || callback == nullptr)
    {
        SGLogError("scheduler: scheduleCallback refused a null %s",
                    target == nullptr ? "target" : "callback");
        return;
    }
    TimerTableEntry* entry = m_timerTable.find(target);
    if (entry == nullptr)
    {
        auto created = std::make_unique<TimerTableEntry>();
        created->target.reset(target);
        // Counts only when this call creates the timer entry; a per-frame update of the same
        // target keeps its own flag.
        created->paused = paused;
        entry = m_timerTable.insert(target, std::move(created));
    }
    if (entry->timers == nullptr)
    {
        entry->timers = sgObjectArrayNew(kTimersInitialCapacity);
    }
    else
    {
        for (unsigned int i = 0; i < entry->timers->count; ++i)
        {
            auto* timer = static_cast<SGTimer*>(entry->timers->elements[i]);
            if (timer->getCallback() == callback)
            {
                // The time already accumulated is kept: a running timer at 0.5 s whose interval
                // drops from 1 to 0.2 fires at its next update.
                timer->setInterval(interval);
                return;
            }
        }
    }
    auto* timer = new SGTimer();
    timer->initForCallback(target, callback, interval, repeat, delay);
    timer->setScheduler(this);
    sgObjectArrayAppendObjectWithResize(entry->timers, timer);
    timer->release();
}

void SGScheduler::scheduleCallback(SGScheduleCallback callback, SGObject* target, float interval,
                                   bool paused)
{
    scheduleCallback(callback, target, interval, kSGRepeatForever, 0.0f, paused);
}

void SGScheduler::unscheduleCallback(SGScheduleCallback callback, SGObject* target)
{
    if (target == nullptr || callback == nullptr)
    {
        return;
    }
    TimerTableEntry* entry = m_timerTable.find(target);
    if (entry == nullptr || entry->timers == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < entry->timers->count; ++i)
    {
        if (static_cast<SGTimer*>(entry->timers->elements[i])->getCallback() == callback)
        {
            // The search must end here, since the removal may destroy the entry that the loop
            // reads.
            removeTimerAt(entry, i);
            return;
        }
    }
}

void SGScheduler::unscheduleTimer(SGTimer* timer)
{
    TimerTableEntry* entry = m_timerTable.find(timer->getTarget());
    if (entry == nullptr || entry->timers == nullptr)
    {
        return;
    }
    // A callback may already have removed its own timer during the last firing; the index is then
    // invalid and nothing is left to do.
    const unsigned int index = sgObjectArrayGetIndexOfObject(entry->timers, timer);
    if (index != kInvalidIndex)
    {
        removeTimerAt(entry, index);
    }
}

void SGScheduler::removeTimerAt(TimerTableEntry* entry, unsigned int index)
{
    SGObject* timer = entry->timers->elements[index];
    // A timer removed from inside its own update lives until that update returns.
    if (timer == entry->currentTimer && !entry->salvagedTimer)
    {
        // Has to happen before the array lets go of the timer, whose update is still on the call
        // stack.
        entry->salvagedTimer.reset(timer);
    }
    sgObjectArrayRemoveObjectAtIndex(entry->timers, index);
    // Keeps the running walk on the timer that moved into the gap; the index may wrap below
    // 0, and the walk's increment brings it back.
    if (entry->timerIndex >= index)
    {
        // With timer 2 running, removing index 1 gives 1; the former timer 3 now sits at 2, where
        // the increment leads. Removing timer 0 while it runs wraps to the largest value, and the
        // increment returns to 0.
        --entry->timerIndex;
    }
    if (entry->timers->count == 0)
    {
        // runTimers still reads this entry after the callback returns, so it is only flagged here
        // and removed there if it is still empty.
        if (entry == m_currentTarget)
        {
            m_currentTargetSalvaged = true;
        }
        else
        {
            removeTimerEntry(entry);
        }
    }
}

void SGScheduler::removeTimerEntry(TimerTableEntry* entry)
{
    // Taken out of the table first, so that calls made by destructors below no longer find the
    // entry. The passed pointer is invalid once this method returns.
    std::unique_ptr<TimerTableEntry> owned = m_timerTable.erase(entry->target.get());
    if (owned == nullptr)
    {
        return;
    }
    if (owned->timers != nullptr)
    {
        sgObjectArrayFree(owned->timers);
    }
    // Last: the target's destructor may call back into the scheduler.
    owned->target.reset();
}

void SGScheduler::scheduleUpdateForTarget(SGObject* target, int priority, bool paused)
{
    if (target == nullptr)
    {
        SGLogError("scheduler: scheduleUpdateForTarget refused a null target");
        return;
    }
    auto found = m_updateTable.find(target);
    if (found != m_updateTable.end())
    {
        // Clearing the mark cancels a removal requested earlier in the same frame; the entry stays
        // in its old list.
        found->second.entry->paused = paused;
        found->second.entry->markedForDeletion = false;
        return;
    }
    UpdateList* list = &m_zeroList;
    auto position = m_zeroList.end();
    if (priority != 0)
    {
        // After every entry of equal priority, so equal priorities run in registration order.
        list = priority < 0 ? &m_negativeList : &m_positiveList;
        // Each list is kept in ascending order. Adding priority 3 to 1, 3, 5 stops at 5 and
        // inserts before it; adding -3 to -5, -1 inserts before -1.
        position = list->begin();
        while (position != list->end() && position->priority <= priority)
        {
            ++position;
        }
    }
    auto entry =
        list->insert(position, UpdateEntry{Retained<SGObject>(target), priority, paused, false});
    // The iterator can be stored because std::list keeps it valid until that very node is erased.
    m_updateTable.emplace(target, UpdateTableEntry{list, entry});
}

void SGScheduler::unscheduleUpdateForTarget(SGObject* target)
{
    if (target == nullptr)
    {
        return;
    }
    auto found = m_updateTable.find(target);
    if (found == m_updateTable.end())
    {
        return;
    }
    // The lock also covers the timer and script phases, so a removal asked for there waits for the
    // sweep at the end of update too.
    if (m_updateTableLocked)
    {
        found->second.entry->markedForDeletion = true;
        return;
    }
    removeUpdateEntry(target);
}

void SGScheduler::removeUpdateEntry(const void* target)
{
    auto found = m_updateTable.find(target);
    if (found == m_updateTable.end())
    {
        return;
    }
    // Released last: the target's destructor may call back into the scheduler.
    const Retained<SGObject> object = std::move(found->second.entry->target);
    // The node goes before the table record, because the record holds the iterator that leads to
    // it.
    found->second.list->erase(found->second.entry);
    m_updateTable.erase(found);
}

void SGScheduler::unscheduleAllForTarget(SGObject* target)
{
    if (target == nullptr)
    {
        return;
    }
    // Held until both tables are done with it: releasing the timer entry may be the last
    // reference besides the update entry's.
    const Retained<SGObject> held(target);
    TimerTableEntry* entry = m_timerTable.find(target);
    if (entry != nullptr && entry->timers != nullptr)
    {
        // If the running timer is no longer in the array, removeTimerAt has already salvaged it.
        if (entry->currentTimer != nullptr && !entry->salvagedTimer &&
            sgObjectArrayContainsObject(entry->timers, entry->currentTimer))
        {
            entry->salvagedTimer.reset(entry->currentTimer);
        }
        // timerIndex needs no correction here: with a count of 0 the running walk ends at its next
        // test, whatever the index is.
        sgObjectArrayRemoveAllObjects(entry->timers);
        if (entry == m_currentTarget)
        {
            m_currentTargetSalvaged = true;
        }
        else
        {
            removeTimerEntry(entry);
        }
    }
    unscheduleUpdateForTarget(target);
}

void SGScheduler::unscheduleAllWithMinPriority(int minimum)
{
    {
        // Targets are collected first and removed afterwards, since removal changes the table. The
        // priority is not looked at for targets with timers.
        RetainedTargets timerTargets;
        TargetTable<TimerTableEntry>::Walk walk(m_timerTable);
        while (TimerTableEntry* entry = walk.enter())
        {
            timerTargets.push_back(entry->target);
            walk.leave();
        }
        for (const Retained<SGObject>& target : timerTargets)
        {
            unscheduleAllForTarget(target.get());
        }
    }

    RetainedTargets updateTargets;
    // A minimum of -3 takes negative priorities from -3 up, all zeros and all positives; 0 skips
    // the negative list, and 1 skips the zero list as well.
    if (minimum < 0)
    {
        for (const UpdateEntry& entry : m_negativeList)
        {
            if (entry.priority >= minimum)
            {
                updateTargets.push_back(entry.target);
            }
        }
    }
    if (minimum <= 0)
    {
        for (const UpdateEntry& entry : m_zeroList)
        {
            updateTargets.push_back(entry.target);
        }
    }
    for (const UpdateEntry& entry : m_positiveList)
    {
        if (entry.priority >= minimum)
        {
            updateTargets.push_back(entry.target);
        }
    }
    for (const Retained<SGObject>& target : updateTargets)
    {
        unscheduleUpdateForTarget(target.get());
    }

    if (m_scriptEntries)
    {
        // Empties the array at once, even while runScriptEntries is walking it; that loop checks
        // its index against the count again for this reason.
        m_scriptEntries->removeAllObjects();
    }
}

void SGScheduler::unscheduleAll()
{
    // No int is below this minimum, so every priority qualifies.
    unscheduleAllWithMinPriority(kSGPrioritySystem);
}

unsigned int SGScheduler::scheduleScriptFunc(int handler, float interval, bool paused)
{
    SGSchedulerScriptHandle* entry = SGSchedulerScriptHandle::create(handler, interval, paused);
    if (!m_scriptEntries)
    {
        m_scriptEntries.reset(SGArray::createWithCapacity(kScriptEntriesInitialCapacity));
    }
    m_scriptEntries->addObject(entry);
    return entry->getEntryId();
}

void SGScheduler::unscheduleScriptEntry(unsigned int entryId)
{
    if (!m_scriptEntries)
    {
        return;
    }
    for (unsigned int i = m_scriptEntries->count(); i-- > 0;)
    {
        auto* entry = static_cast<SGSchedulerScriptHandle*>(m_scriptEntries->objectAtIndex(i));
        if (entry->getEntryId() == entryId)
        {
            // Only marked, as runScriptEntries may be walking the array. That walk goes downwards:
            // while entry 1 runs, marking entry 0 drops it in the same frame, marking entry 2 in
            // the next.
            entry->markForDeletion();
            return;
        }
    }
}

void SGScheduler::pauseTarget(SGObject* target)
{
    if (TimerTableEntry* entry = m_timerTable.find(target))
    {
        entry->paused = true;
    }
    auto found = m_updateTable.find(target);
    if (found != m_updateTable.end())
    {
        found->second.entry->paused = true;
    }
}

void SGScheduler::resumeTarget(SGObject* target)
{
    if (TimerTableEntry* entry = m_timerTable.find(target))
    {
        entry->paused = false;
    }
    auto found = m_updateTable.find(target);
    if (found != m_updateTable.end())
    {
        found->second.entry->paused = false;
    }
}

bool SGScheduler::isTargetPaused(SGObject* target) const
{
    // The two tables have separate flags, which can differ when the target was scheduled with
    // different paused values; the timer entry's flag decides when there is one.
    if (TimerTableEntry* entry = m_timerTable.find(target))
    {
        return entry->paused;
    }
    auto found = m_updateTable.find(target);
    return found != m_updateTable.end() && found->second.entry->paused;
}

void SGScheduler::update(float dt)
{
    if (m_updateTableLocked)
    {
        SGLogWarning("scheduler: update called again from inside its own update; ignored");
        return;
    }
    m_updateTableLocked = true;

    // The step is limited first and scaled afterwards.
    if (m_maxSecondPerFrame > 0.0f && m_maxSecondPerFrame < dt)
    {
        dt = m_maxSecondPerFrame;
    }
    // With a limit of 0.1 and a scale of 2, a step of 0.5 becomes 0.1 and then 0.2, so the final
    // step can exceed the limit.
    if (m_timeScale != 1.0f)
    {
        dt *= m_timeScale;
    }

    runUpdateList(m_negativeList, dt);
    runUpdateList(m_zeroList, dt);
    runUpdateList(m_positiveList, dt);
    runTimers(dt);
    runScriptEntries(dt);
    // Still locked during the sweeps: a target's destructor that unschedules another target only
    // marks it, so the sweep's saved position stays valid. An entry marked behind the sweep stays
    // until the next frame's sweep but is not run.
    removeMarkedUpdates(m_negativeList);
    removeMarkedUpdates(m_zeroList);
    removeMarkedUpdates(m_positiveList);

    m_updateTableLocked = false;
    m_currentTarget = nullptr;
}

void SGScheduler::runUpdateList(UpdateList& list, float dt)
{
    // While locked, entries are only marked, never unlinked, so the saved next stays valid.
    for (auto next = list.begin(); next != list.end();)
    {
        // An entry that a callback inserts directly before the saved next is first run in the next
        // frame; one inserted further on still runs in this one.
        auto entry = next++;
        if (!entry->paused && !entry->markedForDeletion)
        {
            // A target that unschedules itself here stays alive through the call, because its
            // marked node keeps the reference.
            entry->target->update(dt);
        }
    }
}

void SGScheduler::runTimers(float dt)
{
    TargetTable<TimerTableEntry>::Walk walk(m_timerTable);
    // Targets that get their first timer during this walk are reached in the same frame, but a new
    // timer's first update only starts its clock, so it cannot fire yet.
    while (TimerTableEntry* entry = walk.enter())
    {
        m_currentTarget = entry;
        m_currentTargetSalvaged = false;
        // Read once per target: a callback that pauses its own target does not stop that target's
        // remaining timers in this frame.
        if (!entry->paused && entry->timers != nullptr)
        {
            // The count is read again after every timer: callbacks add and remove timers.
            for (entry->timerIndex = 0; entry->timerIndex < entry->timers->count;
                 ++entry->timerIndex)
            {
                auto* timer = static_cast<SGTimer*>(entry->timers->elements[entry->timerIndex]);
                entry->currentTimer = timer;
                timer->update(dt);
                // May destroy the timer if it was removed during its update, so it must not be
                // used after this.
                entry->salvagedTimer.reset();
                entry->currentTimer = nullptr;
            }
        }
        walk.leave();
        const bool isSalvaged = m_currentTargetSalvaged;
        m_currentTarget = nullptr;
        m_currentTargetSalvaged = false;
        // The count is tested too, because a callback may remove the last timer and then schedule
        // a new one; the entry then stays.
        if (isSalvaged && entry->timers->count == 0)
        {
            removeTimerEntry(entry);
        }
    }
}

void SGScheduler::runScriptEntries(float dt)
{
    if (!m_scriptEntries)
    {
        return;
    }
    // From the last to the first; a script function may empty the array meanwhile.
    for (unsigned int i = m_scriptEntries->count(); i-- > 0;)
    {
        if (i >= m_scriptEntries->count())
        {
            continue;
        }
        auto* entry = static_cast<SGSchedulerScriptHandle*>(m_scriptEntries->objectAtIndex(i));
        // Tested before the pause, so that a paused entry can be removed as well.
        if (entry->isMarkedForDeletion())
        {
            // Shifts only entries above i, which the downward walk has already passed.
            m_scriptEntries->removeObjectAtIndex(i);
            continue;
        }
        if (entry->isPaused())
        {
            continue;
        }
        // Kept alive through its own call, which may unschedule every script entry.
        const Retained<SGSchedulerScriptHandle> held(entry);
        held->getTimer()->update(dt);
    }
}

void SGScheduler::removeMarkedUpdates(UpdateList& list)
{
    for (auto next = list.begin(); next != list.end();)
    {
        // Advanced before the removal, which destroys the node that entry points to.
        auto entry = next++;
        if (entry->markedForDeletion)
        {
            removeUpdateEntry(entry->target.get());
        }
    }
}

} // namespace engine2d
