#pragma once

namespace engine2d::extension
{

// Told by an animation manager each time one of its sequences plays to its end.
class SGBAnimationManagerDelegate
{
public:
    virtual ~SGBAnimationManagerDelegate() = default;

    // `name` is the completed sequence's name; it lives only for the call.
    virtual void onAnimationSequenceCompleted(const char* name) = 0;
};

} // namespace engine2d::extension
