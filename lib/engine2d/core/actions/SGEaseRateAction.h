#pragma once

#include "core/actions/SGActionEase.h"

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

protected:
    // Copies into T: the inner action and the rate; the tag stays behind.
    template <typename T> SGObject* copyRateEaseInto(SGCopyTarget* target)
    {
        return copyEaseInto<T>(target, m_rate);
    }

private:
    float m_rate = 0.0f;
};

// The create and copy of a rate ease with a curve; Derived supplies update and reverse.
template <typename Derived> class SGRateCurveEase : public SGEaseRateAction
{
public:
    // Autoreleased; null when the inner action is null.
    static Derived* create(SGActionInterval* inner, float rate)
    {
        return createAround<Derived>(inner, rate);
    }

    SGObject* copyInto(SGCopyTarget* target) override
    {
        return copyRateEaseInto<Derived>(target);
    }
};

// Starts slowly: t^rate.
class SGEaseIn : public SGRateCurveEase<SGEaseIn>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Ends slowly: t^(1/rate).
class SGEaseOut : public SGRateCurveEase<SGEaseOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Starts and ends slowly; its reverse keeps the rate.
class SGEaseInOut : public SGRateCurveEase<SGEaseInOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
