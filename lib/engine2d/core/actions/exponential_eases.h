#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

// Exponential eases: the progress as a power of two.

// Starts flat and rises steeply; ends at 0.999, not 1.
class SGEaseExponentialIn : public SGFixedCurveEase<SGEaseExponentialIn>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Rises steeply and flattens out.
class SGEaseExponentialOut : public SGFixedCurveEase<SGEaseExponentialOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Flat at both ends; never reaches 0 or 1 exactly.
class SGEaseExponentialInOut : public SGFixedCurveEase<SGEaseExponentialInOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
