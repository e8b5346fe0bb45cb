#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

// Sine eases: the progress along a quarter or half sine wave.

// Starts slowly.
class SGEaseSineIn : public SGFixedCurveEase<SGEaseSineIn>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Ends slowly.
class SGEaseSineOut : public SGFixedCurveEase<SGEaseSineOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Starts and ends slowly.
class SGEaseSineInOut : public SGFixedCurveEase<SGEaseSineInOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
