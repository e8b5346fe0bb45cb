/*
 * Stands in for the running director: the object installs itself as the director services, and
 * runUntil alternates a test of the condition with one scheduler update and one autorelease pool
 * pop. The destructor undoes the installation, so the object must outlive the work that relies on
 * it.
 */
#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director_services/DirectorServices.h"
#include "core/scheduler/SGScheduler.h"

#include <chrono>
#include <functional>

// A scheduler installed as the director's for the length of a benchmark, and frames run back
// to back until a condition holds (or ten seconds pass).
class FrameLoop : public engine2d::DirectorServices
{
public:
    FrameLoop() : m_scheduler(new engine2d::SGScheduler())
    {
        engine2d::DirectorServices::install(this);
    }

    ~FrameLoop() override
    {
        // Scheduled work and pooled objects go first, while the services are still installed and
        // the scheduler is alive.
        m_scheduler->unscheduleAll();
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::DirectorServices::install(nullptr);
        m_scheduler->release();
    }

    engine2d::SGScheduler* getScheduler() override
    {
        return m_scheduler;
    }

    engine2d::SGActionManager* getActionManager() override
    {
        return nullptr;
    }

    engine2d::SGSize getWinSize() override
    {
        return engine2d::SGSize(480.0f, 320.0f);
    }

    // The condition is tested before the first frame, so one that already holds runs none.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            m_scheduler->update(1.0f / 60.0f);
            engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
        }
        return true;
    }

private:
    engine2d::SGScheduler* m_scheduler;
};
