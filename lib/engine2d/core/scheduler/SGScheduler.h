#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/base/object_array.h"
#include "core/scheduler/SGTimer.h"
#include "core/scheduler/TargetTable.h"

#include <climits>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace engine2d
{

class SGArray;

// Priority of the action manager's per-frame update: before every other one.
constexpr int kSGPrioritySystem = INT_MIN;

// Runs the engine's timed work once per frame: per-frame updates of targets in priority
// order, member-function timers of targets, and scheduled script functions. Every item can be
// paused per target and removed at any moment, also from inside a callback it is running;
// such removals take effect safely after the callback returns. A target stays retained while
// it has anything scheduled. Main thread only.
class SGScheduler : public SGObject
{
public:
    SGScheduler();

    // Unschedules everything and releases the script entries.
    ~SGScheduler() override;

    float getTimeScale() const;
    // Multiplies every frame step; 1 leaves it unchanged.
    void setTimeScale(float timeScale);

    float getMaxSecondPerFrame() const;
    // Upper bound of the frame step, applied before the time scale; active only above 0.
    void setMaxSecondPerFrame(float seconds);

    // Schedules callback of target every interval seconds, repeat times after the first call,
    // the first call after delay. A callback already scheduled for the target only takes the
    // new interval. paused applies when the target has nothing scheduled yet. A null target or
    // callback is refused.
    void scheduleCallback(SGScheduleCallback callback, SGObject* target, float interval,
                          uint32_t repeat, float delay, bool paused);

    // Repeats forever, no delay.
    void scheduleCallback(SGScheduleCallback callback, SGObject* target, float interval,
                          bool paused);

    void unscheduleCallback(SGScheduleCallback callback, SGObject* target);

    // Calls target's update every frame, after lower priorities and, within one priority,
    // after targets registered earlier. A target already registered keeps its priority and
    // place; only its paused flag is set again.
    void scheduleUpdateForTarget(SGObject* target, int priority, bool paused);

    // While the scheduler runs, the target is only marked: it is not updated again and goes
    // at the end of the frame.
    void unscheduleUpdateForTarget(SGObject* target);

    // Every timer and the per-frame update of the target.
    void unscheduleAllForTarget(SGObject* target);

    // Every target with timers loses all of them and its update, whatever the minimum; other
    // per-frame updates go when their priority is at least the minimum; all script entries go.
    void unscheduleAllWithMinPriority(int minimum);
    void unscheduleAll();

    // Schedules the script function under the handler id every interval seconds; returns the
    // entry id that unscheduleScriptEntry takes.
    unsigned int scheduleScriptFunc(int handler, float interval, bool paused);

    // The entry goes at the next update; an unknown id does nothing.
    void unscheduleScriptEntry(unsigned int entryId);

    void pauseTarget(SGObject* target);
    void resumeTarget(SGObject* target);
    bool isTargetPaused(SGObject* target) const;

    // Runs one frame's work with the frame step dt, after limiting and scaling it. Calling it
    // again from inside a callback it runs is refused.
    void update(float dt) override;

private:
    friend class SGTimer;

    struct UpdateEntry
    {
        Retained<SGObject> target;
        int priority;
        bool paused;
        bool markedForDeletion;
    };
    using UpdateList = std::list<UpdateEntry>;

    // One per target with a per-frame update; its list entry holds the scheduler's reference
    // on the target.
    struct UpdateTableEntry
    {
        UpdateList* list;
        UpdateList::iterator entry;
    };

    // One per target with timers; holds the scheduler's reference on the target.
    struct TimerTableEntry
    {
        Retained<SGObject> target;
        sgObjectArray* timers = nullptr;
        unsigned int timerIndex = 0;
        SGTimer* currentTimer = nullptr;
        // The running timer once it has been removed, held until its update returns.
        Retained<SGObject> salvagedTimer;
        bool paused = false;
    };

    // Removes the timer at index, keeping a running timer alive until its update returns and
    // the running walk in step; the entry goes when it has no timers left.
    void removeTimerAt(TimerTableEntry* entry, unsigned int index);
    // Used by a timer whose repeats are used up.
    void unscheduleTimer(SGTimer* timer);
    void removeTimerEntry(TimerTableEntry* entry);
    void removeUpdateEntry(const void* target);
    void runUpdateList(UpdateList& list, float dt);
    void runTimers(float dt);
    void runScriptEntries(float dt);
    void removeMarkedUpdates(UpdateList& list);

    float m_timeScale = 1.0f;
    float m_maxSecondPerFrame = -1.0f;
    UpdateList m_negativeList;
    UpdateList m_zeroList;
    UpdateList m_positiveList;
    std::unordered_map<const void*, UpdateTableEntry> m_updateTable;
    TargetTable<TimerTableEntry> m_timerTable;
    TimerTableEntry* m_currentTarget = nullptr;
    bool m_currentTargetSalvaged = false;
    bool m_updateTableLocked = false;
    Retained<SGArray> m_scriptEntries;
};

} // namespace engine2d
