#pragma once

namespace engine2d
{

// A worker thread's platform autorelease pool, created at the thread's start and destroyed
// before it ends. The engine's own pools are main-thread only and this platform has no pool
// of its own to drain, so it holds nothing.
class SGThreadAutoreleasePool
{
public:
    void createPool()
    {
    }
};

} // namespace engine2d
