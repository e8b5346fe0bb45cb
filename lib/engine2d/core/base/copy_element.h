#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

// Nested containers deeper than this are shared by a copy instead of copied.
constexpr int kMaxCopyDepth = 64;

// One element of a container's deep copy: a reference the caller owns on the element's copy.
// An element that cannot be copied (a boxed number, a plain object) is shared, retained once
// more, instead. So is every element kMaxCopyDepth containers down, which stops a container
// that holds itself from copying without end. Main thread only.
SGObject* copyContainerElement(SGObject* element);

// An autoreleased copy of a container; null for a null container.
template <typename Container>
Container* createAutoreleasedCopy(Container* source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    SGObject* copied = source->copy();
    copied->autorelease();
    return static_cast<Container*>(copied);
}

} // namespace engine2d
