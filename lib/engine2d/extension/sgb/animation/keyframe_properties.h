#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/math/SGSize.h"
#include "core/node/SGNode.h"

#include <cstdint>
#include <string>

namespace engine2d::extension
{

// What a node's position and scale values are resolved against: the node's container, the
// resolution scale and the position and scale types of the node's base values (0 when the
// node has none).
struct PropertyPlacement
{
    SGSize container;
    float resolutionScale = 1.0f;
    uint32_t positionType = 0;
    uint32_t scaleType = 0;
};

// Sets the named property of the node to the value at once: "position" and "scale" (arrays
// of two float values, resolved by the placement), "skew" (two floats), "rotation",
// "rotationX", "rotationY" (a float), "opacity" (a byte), "color" (a colour wrapper),
// "visible" (a bool) and "displayFrame" (a sprite frame, on a sprite). An unknown name, a
// value of the wrong form or a frame for a node that is no sprite logs and changes nothing;
// a null frame changes nothing.
void applyPropertyValueNow(SGNode* node, const std::string& propertyName, SGObject* value,
                           const PropertyPlacement& placement);

// The action that takes the named property of the node to the value over `duration` seconds
// (autoreleased): a move, scale, skew, rotation, fade or tint for the continuous properties;
// for "visible" and "displayFrame" a sequence of a delay of the duration and the change, so
// the change happens at the end. Null, logged, for an unknown name or a value of the wrong
// form.
SGActionInterval* makePropertyAction(float duration, const std::string& propertyName,
                                     SGObject* value, SGNode* node,
                                     const PropertyPlacement& placement);

} // namespace engine2d::extension
