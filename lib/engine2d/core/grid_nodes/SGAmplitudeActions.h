#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

// Wraps a grid effect and eases its amplitude over the wrapper's duration: every update hands
// the eased value to the inner effect's amplitude rate and then updates the inner effect.
class SGAccelDeccelAmplitude : public SGActionInterval
{
public:
    // Autoreleased; null for a null action.
    static SGAccelDeccelAmplitude* create(SGAction* action, float duration);
    bool initWithAction(SGAction* action, float duration);

    void startWithTarget(SGNode* target) override;
    void update(float time) override;
    SGActionInterval* reverse() override;

    float getRate() const;
    void setRate(float rate);

protected:
    // The amplitude rate for the progress: rises, then falls, each to the power of the rate.
    virtual float amplitudeAt(float time) const;
    SGActionInterval* inner() const;

private:
    float m_rate = 1.0f;
    Retained<SGActionInterval> m_inner;
};

// The amplitude grows from nothing: time to the power of the rate.
class SGAccelAmplitude : public SGAccelDeccelAmplitude
{
public:
    static SGAccelAmplitude* create(SGAction* action, float duration);
    SGActionInterval* reverse() override;

protected:
    float amplitudeAt(float time) const override;
};

// The amplitude dies away: (1 − time) to the power of the rate.
class SGDeccelAmplitude : public SGAccelDeccelAmplitude
{
public:
    static SGDeccelAmplitude* create(SGAction* action, float duration);
    SGActionInterval* reverse() override;

protected:
    float amplitudeAt(float time) const override;
};

} // namespace engine2d
