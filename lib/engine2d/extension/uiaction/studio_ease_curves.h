#pragma once

namespace engine2d::extension
{

// The power curves of the Studio eases that the engine's own curves round differently: each
// power is one single-precision pow call, as the editor's animations were timed with. The
// quadratic and circle curves, and the cubic in-out, are the engine's (core/math/ease_curves.h).

float studioCubicIn(float t);
float studioCubicOut(float t);
float studioQuarticIn(float t);
float studioQuarticInOut(float t);
float studioQuinticIn(float t);
float studioQuinticOut(float t);
float studioQuinticInOut(float t);

} // namespace engine2d::extension
