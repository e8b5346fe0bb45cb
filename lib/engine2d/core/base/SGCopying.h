#pragma once

namespace engine2d
{

class SGObject;

// Hands an object created by a subclass's copy down to its base classes, so that each base
// class fills in its own part of the copy instead of creating one of its own.
class SGCopyTarget
{
public:
    explicit SGCopyTarget(SGObject* object = nullptr) : copyObject(object)
    {
    }

    SGObject* copyObject;
};

// The copy protocol: copyInto writes this object's state into the target's object, or into
// a new object of its own class when the target is null or empty, and returns the copy.
class SGCopying
{
public:
    virtual ~SGCopying() = default;

    virtual SGObject* copyInto(SGCopyTarget* target) = 0;
};

} // namespace engine2d
