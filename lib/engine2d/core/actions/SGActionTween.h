#pragma once

#include "core/actions/SGActionInterval.h"

#include <string>

namespace engine2d
{

// Animates a named float property of a target that implements SGActionTweenDelegate, from one
// value to another; other targets are left alone.
class SGActionTween : public SGActionInterval
{
public:
    // Autoreleased; the key is copied. Null, after logging, for a null key.
    static SGActionTween* create(float duration, const char* key, float from, float to);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const char* key, float from, float to);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // A tween of the same key from the end value back to the start value.
    SGActionInterval* reverse() override;

private:
    std::string m_key;
    float m_from = 0.0f;
    float m_to = 0.0f;
    float m_delta = 0.0f;
};

} // namespace engine2d
