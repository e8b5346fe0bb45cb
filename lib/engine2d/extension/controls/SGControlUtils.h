#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"

namespace engine2d
{
class SGNode;
class SGSprite;
} // namespace engine2d

namespace engine2d::extension
{

// A colour as fractions from 0 to 1.
struct RGBA
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

// Hue in degrees (−1 for black, 0 for the other greys), saturation and value as fractions.
struct HSV
{
    double h = 0.0;
    double s = 0.0;
    double v = 0.0;
};

// Colour conversions and geometry shared by the controls.
class SGControlUtils
{
public:
    // Black gives hue −1 and saturation 0; other greys give hue 0 and saturation 0.
    static HSV HSVfromRGB(RGBA value);
    // Alpha 1. Saturation 0 or less gives the grey of the value, whatever the hue.
    static RGBA RGBfromHSV(HSV value);
    // The smallest rectangle holding both.
    static SGRect SGRectUnion(const SGRect& first, const SGRect& second);
    // A sprite of the named frame placed in target at position with the anchor point; null
    // when the frame cache has no such frame.
    static SGSprite* addSpriteToTarget(const char* frameName, SGNode* target, SGPoint position,
                                       SGPoint anchor);
};

} // namespace engine2d::extension
