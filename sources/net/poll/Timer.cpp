/*
 * Keeps a list of observers and calls them from the network thread's loop whenever the millisecond
 * clock has advanced. One mutex guards both the list and the time of the last update, and it stays
 * held while the observers run. An observer therefore must not call Attach, Detach or GetTime from
 * its own Update, because the mutex is not recursive.
 */
#include "net/poll/Timer.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace GNET
{

namespace
{

int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct TimerState
{
    std::mutex lock;
    std::vector<Timer::Observer*> observers;
    int64_t lastUpdateMs = nowMs();
};

// Never destroyed: the network thread may still turn at exit.
TimerState& state()
{
    static TimerState* timer = new TimerState();
    return *timer;
}

} // namespace

void Timer::Attach(Observer* observer)
{
    std::lock_guard<std::mutex> lock(state().lock);
    state().observers.push_back(observer);
}

void Timer::Detach(Observer* observer)
{
    std::lock_guard<std::mutex> lock(state().lock);
    auto& observers = state().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void Timer::Update()
{
    TimerState& timer = state();
    const int64_t now = nowMs();
    std::lock_guard<std::mutex> lock(timer.lock);
    // Several turns within one millisecond notify once; after the clock is set back, nobody is
    // called until it passes the stored time.
    if (now <= timer.lastUpdateMs)
    {
        return;
    }
    for (Observer* observer : timer.observers)
    {
        observer->Update();
    }
    timer.lastUpdateMs = now;
}

int64_t Timer::GetTime()
{
    std::lock_guard<std::mutex> lock(state().lock);
    return state().lastUpdateMs;
}

} // namespace GNET
