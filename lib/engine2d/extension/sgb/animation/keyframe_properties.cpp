/*
 * Turns the property values of an animation document into changes of a node, in two parallel
 * forms: one sets the value at once, the other builds an action that reaches it after a duration.
 * Both choose a branch by property name and share the same helpers, which test the value's runtime
 * type, log a mismatch and resolve positions and scales against the placement. A failed read ends
 * the branch, so the node stays as it was or no action is made.
 */
#include "extension/sgb/animation/keyframe_properties.h"

#include "core/actions/SGDelayTime.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGHide.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGShow.h"
#include "core/actions/SGSkewTo.h"
#include "core/actions/SGTintTo.h"
#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/sgb/animation/SGBSetSpriteFrame.h"
#include "extension/sgb/animation/rotate_to_actions.h"
#include "extension/sgb/format/relative_layout.h"
#include "extension/sgb/values/SGBValue.h"
#include "extension/sgb/values/sgColor3BWapper.h"

namespace engine2d::extension
{

namespace
{

// The value as the property's form, or null (logged) when it has another form; documents
// are outside input, so a "position" may come as a single number.
template <typename T> T* valueAs(SGObject* value, const std::string& propertyName)
{
    // A null value gives null from the cast too and is logged like a wrong type, so callers that
    // accept null must test for it first.
    auto* typed = dynamic_cast<T*>(value);
    if (typed == nullptr)
    {
        SGLogError("SGBAnimationManager: the value of property %s has the wrong form",
                    propertyName.c_str());
    }
    return typed;
}

// Elements 0 and 1 of an array of values (a point, a scale or a skew pair).
bool readPair(SGObject* value, const std::string& propertyName, float& first, float& second)
{
    auto* array = valueAs<SGArray>(value, propertyName);
    if (array == nullptr)
    {
        return false;
    }
    // The size test comes before the element reads; a short array and an element that is no number
    // end in the same message, and elements past the second are ignored.
    auto* x = array->count() >= 2 ? dynamic_cast<SGBValue*>(array->objectAtIndex(0)) : nullptr;
    auto* y = array->count() >= 2 ? dynamic_cast<SGBValue*>(array->objectAtIndex(1)) : nullptr;
    if (x == nullptr || y == nullptr)
    {
        SGLogError("SGBAnimationManager: the value of property %s is no pair of numbers",
                    propertyName.c_str());
        return false;
    }
    // Written once both elements are known to be numbers, so a failed read leaves the caller's
    // variables as they were.
    first = x->getFloatValue();
    second = y->getFloatValue();
    return true;
}

bool readPosition(SGObject* value, const std::string& propertyName,
                  const PropertyPlacement& placement, SGPoint& position)
{
    SGPoint stored;
    if (!readPair(value, propertyName, stored.x, stored.y))
    {
        return false;
    }
    position = sgb::resolvePosition(stored, placement.positionType, placement.container,
                                    placement.resolutionScale);
    return true;
}

bool readScale(SGObject* value, const std::string& propertyName,
               const PropertyPlacement& placement, float& x, float& y)
{
    if (!readPair(value, propertyName, x, y))
    {
        return false;
    }
    // Both axes are resolved by the same scale type; until here x and y hold the raw stored
    // numbers.
    x = sgb::resolveScale(x, placement.scaleType, placement.resolutionScale);
    y = sgb::resolveScale(y, placement.scaleType, placement.resolutionScale);
    return true;
}

bool isRotation(const std::string& name)
{
    // These three names share one value form, a single number of degrees; the callers still pick
    // the axis by name.
    return name == "rotation" || name == "rotationX" || name == "rotationY";
}

SGSprite* spriteFor(SGNode* node)
{
    // The node must not be null, since the message reads its tag.
    auto* sprite = dynamic_cast<SGSprite*>(node);
    if (sprite == nullptr)
    {
        SGLogError("SGBAnimationManager: displayFrame on node (tag %d), which is no sprite",
                    node->getTag());
    }
    return sprite;
}

// The change at the end of a segment: a delay, then the instant action.
SGActionInterval* afterDelay(float duration, SGFiniteTimeAction* change)
{
    // The change takes no time itself, so a duration of 2 puts it at second 2, the end of the
    // whole sequence. wrapKeyframeEasing knows this result by its SGSequence type and leaves it
    // uneased; a result of another type would be eased and the change would shift.
    return SGSequence::createWithTwoActions(SGDelayTime::create(duration), change);
}

} // namespace

// Each branch reads and checks the whole value before it touches the node, so a bad value cannot
// leave a half-made change such as a new x scale beside the old y scale.
void applyPropertyValueNow(SGNode* node, const std::string& propertyName, SGObject* value,
                           const PropertyPlacement& placement)
{
    if (propertyName == "position")
    {
        SGPoint position;
        if (readPosition(value, propertyName, placement, position))
        {
            node->setPosition(position);
        }
    }
    else if (propertyName == "scale")
    {
        float x = 0.0f;
        float y = 0.0f;
        if (readScale(value, propertyName, placement, x, y))
        {
            node->setScaleX(x);
            node->setScaleY(y);
        }
    }
    else if (propertyName == "skew")
    {
        float x = 0.0f;
        float y = 0.0f;
        // Skew pairs are used as stored; the placement applies to position and scale alone.
        if (readPair(value, propertyName, x, y))
        {
            node->setSkewX(x);
            node->setSkewY(y);
        }
    }
    else if (isRotation(propertyName))
    {
        if (auto* angle = valueAs<SGBValue>(value, propertyName))
        {
            const float degrees = angle->getFloatValue();
            if (propertyName == "rotation")
            {
                node->setRotation(degrees);
            }
            else if (propertyName == "rotationX")
            {
                node->setRotationX(degrees);
            }
            else
            {
                node->setRotationY(degrees);
            }
        }
    }
    else if (propertyName == "opacity")
    {
        if (auto* opacity = valueAs<SGBValue>(value, propertyName))
        {
            node->setOpacity(opacity->getByteValue());
        }
    }
    else if (propertyName == "displayFrame")
    {
        // A frame whose image could not be loaded comes as null: the sprite keeps its frame.
        if (value == nullptr)
        {
            return;
        }
        auto* frame = valueAs<SGSpriteFrame>(value, propertyName);
        // The node is tested only after the frame has passed, so one bad keyframe logs one
        // message.
        SGSprite* sprite = frame != nullptr ? spriteFor(node) : nullptr;
        if (sprite != nullptr)
        {
            sprite->setDisplayFrame(frame);
        }
    }
    else if (propertyName == "color")
    {
        if (auto* color = valueAs<sgColor3BWapper>(value, propertyName))
        {
            node->setColor(color->getColor());
        }
    }
    else if (propertyName == "visible")
    {
        if (auto* visible = valueAs<SGBValue>(value, propertyName))
        {
            node->setVisible(visible->getBoolValue());
        }
    }
    else
    {
        SGLogError("unsupported property name is %s", propertyName.c_str());
    }
}

// Checks and resolves the value now, not when the action runs: a later change of the container or
// the resolution scale does not reach an action already built. A null value or one of the wrong
// form is met here, before anything is scheduled, so callers must be ready for a null result.
SGActionInterval* makePropertyAction(float duration, const std::string& propertyName,
                                     SGObject* value, SGNode* node,
                                     const PropertyPlacement& placement)
{
    if (isRotation(propertyName))
    {
        auto* angle = valueAs<SGBValue>(value, propertyName);
        if (angle == nullptr)
        {
            return nullptr;
        }
        const float degrees = angle->getFloatValue();
        if (propertyName == "rotationX")
        {
            return SGBRotateXTo::create(duration, degrees);
        }
        if (propertyName == "rotationY")
        {
            return SGBRotateYTo::create(duration, degrees);
        }
        return SGBRotateTo::create(duration, degrees);
    }
    if (propertyName == "opacity")
    {
        auto* opacity = valueAs<SGBValue>(value, propertyName);
        return opacity != nullptr ? SGFadeTo::create(duration, opacity->getByteValue())
                                  : nullptr;
    }
    if (propertyName == "color")
    {
        auto* color = valueAs<sgColor3BWapper>(value, propertyName);
        if (color == nullptr)
        {
            return nullptr;
        }
        const sgColor3B& rgb = color->getColor();
        return SGTintTo::create(duration, rgb.r, rgb.g, rgb.b);
    }
    if (propertyName == "visible")
    {
        auto* visible = valueAs<SGBValue>(value, propertyName);
        if (visible == nullptr)
        {
            return nullptr;
        }
        // Show and hide are separate classes, which the conditional operator cannot join by
        // itself; casting one side gives both the common base type.
        return afterDelay(duration, visible->getBoolValue()
                                        ? static_cast<SGFiniteTimeAction*>(SGShow::create())
                                        : SGHide::create());
    }
    if (propertyName == "displayFrame")
    {
        // A null frame keeps the timing; the sprite keeps its frame when the change comes.
        auto* frame = dynamic_cast<SGSpriteFrame*>(value);
        // Null passes the first test without a log. A value of another type is logged there and
        // ends the condition, so the sprite check, with its own message, runs only for a frame or
        // null.
        if ((value != nullptr && valueAs<SGSpriteFrame>(value, propertyName) == nullptr) ||
            spriteFor(node) == nullptr)
        {
            return nullptr;
        }
        return afterDelay(duration, SGBSetSpriteFrame::create(frame));
    }
    if (propertyName == "position")
    {
        SGPoint position;
        // The reader has already logged why it failed, so null goes back without a second message.
        return readPosition(value, propertyName, placement, position)
                   ? SGMoveTo::create(duration, position)
                   : nullptr;
    }
    if (propertyName == "scale")
    {
        float x = 0.0f;
        float y = 0.0f;
        return readScale(value, propertyName, placement, x, y)
                   ? SGScaleTo::create(duration, x, y)
                   : nullptr;
    }
    if (propertyName == "skew")
    {
        float x = 0.0f;
        float y = 0.0f;
        return readPair(value, propertyName, x, y) ? SGSkewTo::create(duration, x, y) : nullptr;
    }
    // A name with no branch above ends here; a property added to applyPropertyValueNow needs a
    // branch in this function too, or it can be set but not animated.
    SGLogError("SGBReader: Failed to create animation for property: %s", propertyName.c_str());
    return nullptr;
}

} // namespace engine2d::extension
