#pragma once

#include "core/base/Retained.h"
#include "core/script/SGScriptListenerHandle.h"

namespace engine2d
{

class SGTimer;

// One script function scheduled with the scheduler: owns the timer that calls it and the
// script handler. Entry ids are process-wide, from 1.
class SGSchedulerScriptHandle : public SGScriptListenerHandle
{
public:
    SGSchedulerScriptHandle(int handler, float interval, bool paused);

    // Releases the timer, then the base drops the handler.
    ~SGSchedulerScriptHandle() override;

    // Autoreleased.
    static SGSchedulerScriptHandle* create(int handler, float interval, bool paused);

    unsigned int getEntryId() const;
    SGTimer* getTimer() const;
    bool isPaused() const;

    // The scheduler removes a marked entry at its next update.
    void markForDeletion();
    bool isMarkedForDeletion() const;

private:
    unsigned int m_entryId;
    Retained<SGTimer> m_timer;
    bool m_paused;
    bool m_markedForDeletion = false;
};

} // namespace engine2d
