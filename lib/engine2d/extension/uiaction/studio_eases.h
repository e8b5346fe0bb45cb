#pragma once

#include "core/actions/SGFixedCurveEase.h"
#include "core/math/ease_curves.h"
#include "extension/uiaction/studio_ease_curves.h"

namespace engine2d::extension
{

// The fixed-curve eases of Studio UI animations that the engine's own eases do not cover.
// Each re-times its inner action by Curve; its reverse is an ease of the same class around the
// inner action's reverse, so an in-ease stays an in-ease.
template <typename Derived, float (*Curve)(float)>
class SGStudioCurveEase : public SGFixedCurveEase<Derived>
{
public:
    void update(float time) override
    {
        this->getInnerAction()->update(Curve(time));
    }

    SGActionInterval* reverse() override
    {
        return Derived::create(this->reverseOfInner());
    }
};

class SGEaseQuadraticActionIn : public SGStudioCurveEase<SGEaseQuadraticActionIn, easeQuadIn>
{
};

class SGEaseQuadraticActionOut : public SGStudioCurveEase<SGEaseQuadraticActionOut, easeQuadOut>
{
};

class SGEaseQuadraticActionInOut
    : public SGStudioCurveEase<SGEaseQuadraticActionInOut, easeQuadInOut>
{
};

class SGEaseQuarticActionIn : public SGStudioCurveEase<SGEaseQuarticActionIn, studioQuarticIn>
{
};

class SGEaseQuarticActionInOut
    : public SGStudioCurveEase<SGEaseQuarticActionInOut, studioQuarticInOut>
{
};

class SGEaseQuinticActionIn : public SGStudioCurveEase<SGEaseQuinticActionIn, studioQuinticIn>
{
};

class SGEaseQuinticActionOut : public SGStudioCurveEase<SGEaseQuinticActionOut, studioQuinticOut>
{
};

class SGEaseQuinticActionInOut
    : public SGStudioCurveEase<SGEaseQuinticActionInOut, studioQuinticInOut>
{
};

class SGEaseCircleActionIn : public SGStudioCurveEase<SGEaseCircleActionIn, easeCircIn>
{
};

class SGEaseCircleActionOut : public SGStudioCurveEase<SGEaseCircleActionOut, easeCircOut>
{
};

class SGEaseCircleActionInOut : public SGStudioCurveEase<SGEaseCircleActionInOut, easeCircInOut>
{
};

class SGEaseCubicActionIn : public SGStudioCurveEase<SGEaseCubicActionIn, studioCubicIn>
{
};

class SGEaseCubicActionOut : public SGStudioCurveEase<SGEaseCubicActionOut, studioCubicOut>
{
};

class SGEaseCubicActionInOut : public SGStudioCurveEase<SGEaseCubicActionInOut, easeCubicInOut>
{
};

} // namespace engine2d::extension
