#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

// An ease with a rate, the exponent of the power curves below. The base passes the progress
// unchanged; its reverse runs the inner reverse with the reciprocal rate.
class SGEaseRateAction : public SGActionEase
{
public:
    // Autoreleased; null when the inner action is null.
    static SGEaseRateAction* create(SGActionInterval* inner, float rate);

    using SGActionEase::initWithAction;
    bool initWithAction(SGActionInterval* inner, float rate);

    SGObject* copyInto(SGCopyTarget* target) override;
    SGActionInterval* reverse() override;

    float getRate() const;
    void setRate(float rate);

    // The rate, under the name the curve eases' template reads.
    float getSetting() const;

private:
    float m_rate = 0.0f;
};

// Starts slowly: t^rate.
class SGEaseIn : public SGTunedCurveEase<SGEaseIn, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Ends slowly: t^(1/rate).
class SGEaseOut : public SGTunedCurveEase<SGEaseOut, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Starts and ends slowly; its reverse keeps the rate.
class SGEaseInOut : public SGTunedCurveEase<SGEaseInOut, SGEaseRateAction>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
