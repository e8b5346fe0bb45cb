#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

constexpr float kSGEaseElasticDefaultPeriod = 0.3f;

// The elastic eases' base: holds the period of the oscillation and passes the progress
// unchanged. It has no reverse.
class SGEaseElastic : public SGActionEase
{
public:
    // Autoreleased; null when the inner action is null.
    static SGEaseElastic* create(SGActionInterval* inner);
    static SGEaseElastic* create(SGActionInterval* inner, float period);

    using SGActionEase::initWithAction;
    bool initWithAction(SGActionInterval* inner, float period);

    SGObject* copyInto(SGCopyTarget* target) override;

    // Null: the elastic base cannot be reversed.
    SGActionInterval* reverse() override;

    float getPeriod() const;
    void setPeriod(float period);

    // The period, under the name the curve eases' template reads.
    float getSetting() const;

protected:
    // The period the in and out curves run with: a period of 0 would divide by zero, so it
    // runs as the default period.
    float usablePeriod() const;

private:
    float m_period = kSGEaseElasticDefaultPeriod;
};

// The elastic curve eases' creates: with a period, or with the default period.
template <typename Derived>
class SGElasticCurveEase : public SGTunedCurveEase<Derived, SGEaseElastic>
{
public:
    using SGTunedCurveEase<Derived, SGEaseElastic>::create;

    static Derived* create(SGActionInterval* inner)
    {
        return create(inner, kSGEaseElasticDefaultPeriod);
    }
};

// Oscillates around the start with a growing swing before it leaves.
class SGEaseElasticIn : public SGElasticCurveEase<SGEaseElasticIn>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Overshoots the end and oscillates around it with a fading swing.
class SGEaseElasticOut : public SGElasticCurveEase<SGEaseElasticOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Oscillates at both ends. A period of 0 becomes 0.3 × 1.5 at the first update and is kept.
class SGEaseElasticInOut : public SGElasticCurveEase<SGEaseElasticInOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
