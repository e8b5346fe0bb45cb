/*
 * Turns the key-frame elements of an effect file into timed engine actions. parseControls picks a
 * control class by element name and has it load its keys through forEachKey, which shifts the
 * frames by the child's start frame. Later getAction converts the frames to seconds and chains one
 * createAction step per key into a sequence. Loading also flips the sign of rotations and of
 * vertical positions, so the stored keys already hold the values the actions use.
 */
#include "effects/controls/CKeyFrameControl.h"

#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGTintTo.h"
#include "core/base/SGArray.h"
#include "core/node/SGNode.h"
#include "effects/xml/CXmlNode.h"

#include <cstring>
#include <string>

namespace qkfx
{

template <typename T> engine2d::SGAction* CControlDataBase<T>::getAction() const
{
    if (keys.empty())
    {
        return nullptr;
    }
    engine2d::SGArray* actions =
        engine2d::SGArray::createWithCapacity(static_cast<unsigned int>(keys.size()));
    float previous = 0.0f;
    for (const CKeyValue<T>& key : keys)
    {
        const float time = key.frame * kEffectFrameSeconds;
        // A key before the previous one takes no time rather than a negative duration.
        const float duration = time > previous ? time - previous : 0.0f;
        actions->addObject(createAction(duration, key.value));
        // The time only moves forward, so after a key that lies too early the next step is still
        // measured from the latest time reached, and the whole sequence ends at the largest key
        // time.
        if (time > previous)
        {
            previous = time;
        }
    }
    return engine2d::SGSequence::create(actions);
}

// The body of getAction is in this file, so each value type needs its instantiation here; a
// control with a new value type must add one or it will not link.
template class CControlDataBase<uint8_t>;
template class CControlDataBase<float>;
template class CControlDataBase<engine2d::SGPoint>;
template class CControlDataBase<engine2d::sgColor3B>;

namespace
{

// Walks the key elements of a control element, giving each key's shifted frame.
template <typename Read> void forEachKey(const QKXML::CXmlNode& node, int32_t offset, Read&& read)
{
    std::vector<QKXML::CXmlNode> children;
    node.getChildren(children);
    std::string name;
    for (const QKXML::CXmlNode& key : children)
    {
        key.getName(name);
        if (name.empty())
        {
            continue; // text between the keys
        }
        float frame = key.getFloat("frame", 0.0f);
        // With an offset of 10, a key at frame 5 becomes 15, which is 0.5 seconds; a zero or
        // negative offset leaves the frames as written.
        if (offset > 0)
        {
            frame += static_cast<float>(offset);
        }
        read(key, frame);
    }
}

// Keeps the lowest eight bits rather than clamping: 255 stays 255, but 300 becomes 44. A missing
// attribute gives 0.
uint8_t lowByte(const QKXML::CXmlNode& key, const char* name)
{
    return static_cast<uint8_t>(key.getUInt(name, 0) & 0xFFu);
}

} // namespace

engine2d::SGFiniteTimeAction* CAlphaControl::createAction(float duration,
                                                          const uint8_t& value) const
{
    return engine2d::SGFadeTo::create(duration, value);
}

void CAlphaControl::LoadData(const QKXML::CXmlNode& node, int32_t offset)
{
    forEachKey(node, offset,
               [this](const QKXML::CXmlNode& key, float frame) {
                   keys.push_back({frame, lowByte(key, "alpha")});
               });
}

engine2d::SGFiniteTimeAction* CScaleControl::createAction(float duration,
                                                          const engine2d::SGPoint& value) const
{
    return engine2d::SGScaleTo::create(duration, value.x, value.y);
}

void CScaleControl::LoadData(const QKXML::CXmlNode& node, int32_t offset)
{
    forEachKey(node, offset,
               [this](const QKXML::CXmlNode& key, float frame) {
                   // A missing axis reads as 0, not 1, so a key must write both x and y to keep
                   // the node visible.
                   keys.push_back({frame, engine2d::SGPoint(key.getFloat("x", 0.0f),
                                                            key.getFloat("y", 0.0f))});
               });
}

// The action is returned autoreleased, so a caller that wants to keep it must retain it.
CRotationControl::CEffectRotateTo* CRotationControl::CEffectRotateTo::create(float duration,
                                                                             float angle)
{
    auto* action = new CEffectRotateTo();
    action->initWithDuration(duration, angle);
    action->autorelease();
    return action;
}

// Calls SGActionInterval's version directly, passing over SGRotateTo's, and then sets the start
// and difference angles itself. From 350 to 10 the difference is -340, and from 0 to 720 it is two
// full turns.
void CRotationControl::CEffectRotateTo::startWithTarget(engine2d::SGNode* target)
{
    engine2d::SGActionInterval::startWithTarget(target);
    m_startAngleX = target->getRotationX();
    m_startAngleY = target->getRotationY();
    m_diffAngleX = m_endAngleX - m_startAngleX;
    m_diffAngleY = m_endAngleY - m_startAngleY;
}

engine2d::SGFiniteTimeAction* CRotationControl::createAction(float duration,
                                                             const float& value) const
{
    return CEffectRotateTo::create(duration, value);
}

void CRotationControl::LoadData(const QKXML::CXmlNode& node, int32_t offset)
{
    forEachKey(node, offset,
               [this](const QKXML::CXmlNode& key, float frame) {
                   // The sign is flipped on loading: a written 90 is stored as -90.
                   keys.push_back({frame, -key.getFloat("rot", 0.0f)});
               });
}

engine2d::SGFiniteTimeAction* CColorControl::createAction(float duration,
                                                          const engine2d::sgColor3B& value) const
{
    return engine2d::SGTintTo::create(duration, value.r, value.g, value.b);
}

void CColorControl::LoadData(const QKXML::CXmlNode& node, int32_t offset)
{
    forEachKey(node, offset,
               [this](const QKXML::CXmlNode& key, float frame)
               {
                   engine2d::sgColor3B colour;
                   colour.r = lowByte(key, "r");
                   colour.g = lowByte(key, "g");
                   colour.b = lowByte(key, "b");
                   keys.push_back({frame, colour});
               });
}

engine2d::SGFiniteTimeAction* CPositionControl::createAction(float duration,
                                                             const engine2d::SGPoint& value) const
{
    return engine2d::SGMoveTo::create(duration, value);
}

void CPositionControl::LoadData(const QKXML::CXmlNode& node, int32_t offset)
{
    forEachKey(node, offset,
               [this](const QKXML::CXmlNode& key, float frame) {
                   // Only y changes sign, so a written (10, 20) is stored as (10, -20); a key
                   // without coordinates means the origin.
                   keys.push_back({frame, engine2d::SGPoint(key.getFloat("x", 0.0f),
                                                            -key.getFloat("y", 0.0f))});
               });
}

void parseControls(ControlList& controls, const QKXML::CXmlNode& childElement, int32_t startFrame)
{
    // Controls from an earlier load are destroyed here, so loading again does not add to them.
    controls.clear();
    std::vector<QKXML::CXmlNode> children;
    childElement.getChildren(children);
    std::string name;
    for (const QKXML::CXmlNode& element : children)
    {
        element.getName(name);
        std::unique_ptr<CKeyFrameControl> control;
        if (name == "pos")
        {
            control = std::make_unique<CPositionControl>();
        }
        else if (name == "alpha")
        {
            control = std::make_unique<CAlphaControl>();
        }
        else if (name == "scale")
        {
            control = std::make_unique<CScaleControl>();
        }
        else if (name == "rotation")
        {
            control = std::make_unique<CRotationControl>();
        }
        else if (name == "color")
        {
            control = std::make_unique<CColorControl>();
        }
        else
        {
            // Also passes over text nodes and unknown elements, for which no control was made.
            continue;
        }
        control->LoadData(element, startFrame);
        // File order is kept, and two elements of the same name give two separate controls.
        controls.push_back(std::move(control));
    }
}

} // namespace qkfx
