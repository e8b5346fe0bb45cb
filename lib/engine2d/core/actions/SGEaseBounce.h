#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

// The bounce eases' base: passes the progress unchanged and offers the bouncing arc.
class SGEaseBounce : public SGFixedCurveEase<SGEaseBounce>
{
public:
    // The bouncing arc, rising from 0 to 1 in four hops.
    float bounceTime(float time) const;

    SGActionInterval* reverse() override;
};

// Bounces at the start, like a ball dropped backwards in time.
class SGEaseBounceIn : public SGFixedCurveEase<SGEaseBounceIn, SGEaseBounce>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Bounces at the end, like a dropped ball.
class SGEaseBounceOut : public SGFixedCurveEase<SGEaseBounceOut, SGEaseBounce>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Bounces at both ends.
class SGEaseBounceInOut : public SGFixedCurveEase<SGEaseBounceInOut, SGEaseBounce>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
