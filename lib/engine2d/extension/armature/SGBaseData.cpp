/*
 * Computes with transforms: subtract turns two of them into the difference to tween through, and
 * copy and the colour methods move values between objects and colour structs. The result of
 * subtract is a delta, so its scales and colours may be negative.
 */
#include "extension/armature/SGBaseData.h"

#include "extension/armature/armature_constants.h"

namespace engine2d::extension
{

namespace
{

// One wrap into range: above π comes down by 2π, and a value then below −π goes back up.
float wrapSkew(float skew)
{
    // A skew of 4 becomes about -2.28, but 10 becomes about 3.72, still above π after the single
    // wrap.
    if (static_cast<double>(skew) > kArmaturePiDouble)
    {
        skew -= kArmatureTwoPi;
    }
    if (static_cast<double>(skew) < -kArmaturePiDouble)
    {
        skew += kArmatureTwoPi;
    }
    return skew;
}

} // namespace

SGBaseData* SGBaseData::create()
{
    auto* data = new SGBaseData();
    data->autorelease();
    return data;
}

void SGBaseData::copy(const SGBaseData* other)
{
    x = other->x;
    y = other->y;
    zOrder = other->zOrder;
    skewX = other->skewX;
    skewY = other->skewY;
    scaleX = other->scaleX;
    scaleY = other->scaleY;
    tweenRotate = other->tweenRotate;
    isUseColorInfo = other->isUseColorInfo;
    a = other->a;
    r = other->r;
    g = other->g;
    b = other->b;
}

void SGBaseData::subtract(SGBaseData* from, SGBaseData* to, bool limit)
{
    x = to->x - from->x;
    y = to->y - from->y;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;

    // This object's own flag counts, so once set it stays set through later subtractions.
    if (isUseColorInfo || from->isUseColorInfo || to->isUseColorInfo)
    {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        isUseColorInfo = true;
    }
    else
    {
        a = r = g = b = 0;
        isUseColorInfo = false;
    }

    if (limit)
    {
        skewX = wrapSkew(skewX);
        skewY = wrapSkew(skewY);
    }

    // Comes after the wrap, which would otherwise undo a turn. One turn adds 2π to skewX and takes
    // 2π from skewY.
    if (to->tweenRotate != 0.0f)
    {
        const double turns = static_cast<double>(to->tweenRotate) * kArmaturePiDouble * 2.0;
        skewX = static_cast<float>(skewX + turns);
        skewY = static_cast<float>(skewY - turns);
    }
}

void SGBaseData::setColor(const sgColor4B& color)
{
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

sgColor4B SGBaseData::getColor()
{
    // The casts keep the low eight bits: 256 gives 0 and -1 gives 255.
    return sgColor4B{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                     static_cast<uint8_t>(a)};
}

} // namespace engine2d::extension
