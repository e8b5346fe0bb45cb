#pragma once

namespace engine2d
{

// Implemented by nodes whose properties an action tween animates by name.
class SGActionTweenDelegate
{
public:
    virtual ~SGActionTweenDelegate() = default;

    // Applies the value to the property the key names.
    virtual void updateTweenAction(float value, const char* key) = 0;
};

} // namespace engine2d
