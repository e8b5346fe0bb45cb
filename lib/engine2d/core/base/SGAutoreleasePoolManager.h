#pragma once

#include "core/base/Retained.h"

namespace engine2d
{

class SGArray;
class SGAutoreleasePool;
class SGObject;

// The process-wide stack of autorelease pools; autoreleased objects go to the top one. The
// director pushes the bottom pool at start-up and pops once per frame. Main thread only.
class SGAutoreleasePoolManager
{
public:
    // Created on first use.
    static SGAutoreleasePoolManager* sharedManager();

    // Drains every pool and destroys the manager; the next sharedManager builds a new one.
    // Test fixtures call it to start from a clean state.
    static void purgeSharedManager();

    // A new pool on top of the stack, which becomes the current pool.
    void push();

    // Drains the current pool; above the bottom pool it also destroys it and makes the pool
    // below current, without draining that one. The bottom pool is never removed.
    void pop();

    // The work of SGObject::autorelease: pushes the first pool when there is none.
    void addObject(SGObject* object);

    // Takes the object's entries out of every pool without releasing them, so that no pool is
    // left holding an object that is being destroyed.
    void removeObject(SGObject* object);

    // The pool that receives autoreleased objects; null before the first push.
    SGAutoreleasePool* getCurrentPool() const;

    unsigned int getPoolCount() const;

private:
    SGAutoreleasePoolManager();
    ~SGAutoreleasePoolManager();

    Retained<SGArray> m_poolStack;
    SGAutoreleasePool* m_currentPool = nullptr;
};

} // namespace engine2d
