#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"

namespace engine2d::extension
{

// One bone or skin transform with its colour: position, skews in radians, scales, draw order,
// extra turns to tween through and an optional colour. Bones, frames and skins build on it.
class SGBaseData : public SGObject
{
public:
    SGBaseData() = default;

    // Autoreleased.
    static SGBaseData* create();

    // Copies every field.
    virtual void copy(const SGBaseData* other);

    // Stores to − from: the six transform values, the colour when any of this, from or to uses
    // colour (else no colour), skews wrapped once into ±π when limit is set, and to's extra
    // turns added to the skews. zOrder and tweenRotate stay.
    virtual void subtract(SGBaseData* from, SGBaseData* to, bool limit);

    // Sets r, g, b and a; the colour flag stays as it is.
    virtual void setColor(const sgColor4B& color);
    // r, g, b and a, each truncated to a byte.
    virtual sgColor4B getColor();

    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float tweenRotate = 0.0f;
    bool isUseColorInfo = false;
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;
};

} // namespace engine2d::extension
