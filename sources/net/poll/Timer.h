#pragma once

#include <cstdint>

namespace GNET
{

// The millisecond hook of the network thread: Update runs on every loop turn and calls the
// attached observers whenever the clock has moved on. Nothing in the client attaches one yet.
class Timer
{
public:
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void Update() = 0;
    };

    // Any thread; the observer must stay alive until it is detached.
    static void Attach(Observer* observer);
    static void Detach(Observer* observer);
    // Network thread.
    static void Update();
    // Milliseconds of the last update.
    static int64_t GetTime();
};

} // namespace GNET
