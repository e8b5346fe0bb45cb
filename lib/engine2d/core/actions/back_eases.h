#pragma once

#include "core/actions/SGFixedCurveEase.h"

namespace engine2d
{

// Back eases: the progress pulls back before it starts or overshoots before it ends.

// Dips below the start first.
class SGEaseBackIn : public SGFixedCurveEase<SGEaseBackIn>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Overshoots the end, then settles on it.
class SGEaseBackOut : public SGFixedCurveEase<SGEaseBackOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

// Dips at the start and overshoots at the end.
class SGEaseBackInOut : public SGFixedCurveEase<SGEaseBackInOut>
{
public:
    void update(float time) override;
    SGActionInterval* reverse() override;
};

} // namespace engine2d
