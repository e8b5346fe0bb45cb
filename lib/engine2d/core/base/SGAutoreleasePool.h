#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGArray;

// One autorelease pool: an array with one entry per autorelease of an object, each entry
// holding the reference the object's owner handed over. Main thread only.
class SGAutoreleasePool : public SGObject
{
public:
    SGAutoreleasePool();

    // Releases whatever entries are left.
    ~SGAutoreleasePool() override;

    // Takes over one reference of the caller on the object.
    void addObject(SGObject* object);

    // Takes every entry of the object out of this pool without releasing it; the object's
    // autorelease count goes down by one per entry.
    void removeObject(SGObject* object);

    // Drains the pool: releases each entry, from the last added to the first.
    void clear();

private:
    Retained<SGArray> m_managedObjects;
};

} // namespace engine2d
