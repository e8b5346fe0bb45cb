/*
 * Converts colours between RGB and HSV, and offers a rectangle union and a helper that places a
 * sprite. The two conversions undo each other for ordinary colours, apart from alpha, which HSV
 * does not carry. Nothing here keeps state between calls.
 */
#include "extension/controls/SGControlUtils.h"

#include "core/sprite_nodes/SGSprite.h"

#include <algorithm>

namespace engine2d::extension
{

HSV SGControlUtils::HSVfromRGB(RGBA value)
{
    HSV out;
    const double max = std::max({value.r, value.g, value.b});
    const double min = std::min({value.r, value.g, value.b});
    out.v = max;
    // Returning here also avoids dividing by a zero maximum below.
    if (max <= 0.0)
    {
        out.s = 0.0;
        out.h = -1.0;
        return out;
    }
    const double delta = max - min;
    out.s = delta / max;
    // A grey has no hue; 0 keeps NaN out of the knob positions it drives.
    if (delta <= 0.0)
    {
        out.h = 0.0;
        return out;
    }
    // The largest channel picks the base sector. For (0.2, 0.4, 0.8) delta is 0.6 and blue leads,
    // so the hue is (4 − 0.333) × 60 = 220.
    if (value.r >= max)
    {
        out.h = (value.g - value.b) / delta;
    }
    else if (value.g >= max)
    {
        out.h = 2.0 + (value.b - value.r) / delta;
    }
    else
    {
        out.h = 4.0 + (value.r - value.g) / delta;
    }
    out.h *= 60.0;
    // Red with more blue than green lands below zero: (1, 0, 0.5) gives −30, stored as 330.
    if (out.h < 0.0)
    {
        out.h += 360.0;
    }
    return out;
}

RGBA SGControlUtils::RGBfromHSV(HSV value)
{
    RGBA out;
    out.a = 1.0;
    if (value.s <= 0.0)
    {
        out.r = out.g = out.b = value.v;
        return out;
    }
    // Hues from 360 up all become 0 rather than wrapping, so 400 gives red, not 40.
    double hh = value.h >= 360.0 ? 0.0 : value.h;
    hh /= 60.0;
    // The whole part is the 60-degree sector, f the place within it. Hue 220, saturation 0.75 and
    // value 0.8 give sector 3 and f 0.667, hence p 0.2, q 0.4 and the colour (0.2, 0.4, 0.8).
    const int i = static_cast<int>(hh);
    const double f = hh - i;
    const double p = value.v * (1.0 - value.s);
    const double q = value.v * (1.0 - value.s * f);
    const double t = value.v * (1.0 - value.s * (1.0 - f));
    switch (i)
    {
    case 0:
        out.r = value.v, out.g = t, out.b = p;
        break;
    case 1:
        out.r = q, out.g = value.v, out.b = p;
        break;
    case 2:
        out.r = p, out.g = value.v, out.b = t;
        break;
    case 3:
        out.r = p, out.g = q, out.b = value.v;
        break;
    case 4:
        out.r = t, out.g = p, out.b = value.v;
        break;
    default:
        out.r = value.v, out.g = p, out.b = q;
        break;
    }
    return out;
}

SGRect SGControlUtils::SGRectUnion(const SGRect& first, const SGRect& second)
{
    // Any gap is included: spans 0 to 10 and 20 to 30 give 0 to 30.
    const float x1 = std::min(first.getMinX(), second.getMinX());
    const float y1 = std::min(first.getMinY(), second.getMinY());
    const float x2 = std::max(first.getMaxX(), second.getMaxX());
    const float y2 = std::max(first.getMaxY(), second.getMaxY());
    return SGRect(x1, y1, x2 - x1, y2 - y1);
}

SGSprite* SGControlUtils::addSpriteToTarget(const char* frameName, SGNode* target, SGPoint position,
                                            SGPoint anchor)
{
    SGSprite* sprite = SGSprite::createWithSpriteFrameName(frameName);
    // On failure the target is left unchanged.
    if (sprite == nullptr)
    {
        return nullptr;
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

} // namespace engine2d::extension
