#pragma once

namespace engine2d::extension
{

// The two-phase creation the scene's objects share: a new T, autoreleased once its init()
// succeeds; null, the object deleted, when init() fails.
template <typename T> T* createInitialized()
{
    auto* object = new T();
    if (!object->init())
    {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine2d::extension
