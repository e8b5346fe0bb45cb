#pragma once

#include "core/actions/SGCallFunc.h"
#include "core/base/SGObject.h"
#include "core/base/sg_color.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "extension/controls/SGInvocation.h"

// The decoded values a node loader's value readers hand to its appliers, for the kinds whose
// value is more than one engine type.
namespace engine2d::extension
{

// LockedScale, FloatRange (value, variance) and FloatPair values.
struct SGBFloatPair
{
    float first = 0.0f;
    float second = 0.0f;
};

struct SGBFlipPair
{
    bool flipX = false;
    bool flipY = false;
};

struct SGBColorRange
{
    sgColor4F color;
    sgColor4F variance;
};

// A menu-item handler resolved on its target.
struct MenuCallbackBinding
{
    SEL_MenuHandler handler = nullptr;
    SGObject* target = nullptr;
};

// A control handler resolved on its target, for the control events of the mask.
struct ControlCallbackBinding
{
    SEL_ControlHandler handler = nullptr;
    SGObject* target = nullptr;
    int controlEvents = 0;
};

} // namespace engine2d::extension
