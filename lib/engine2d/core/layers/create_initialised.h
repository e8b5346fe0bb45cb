#pragma once

namespace engine2d
{

// The two-phase creation of the layer classes: a new T, initialised by init (which gets the
// new object and answers whether it succeeded), then autoreleased; null, with the object
// gone, when init fails.
template <typename T, typename Init> T* createInitialised(Init init)
{
    T* object = new T();
    if (!init(object))
    {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine2d
