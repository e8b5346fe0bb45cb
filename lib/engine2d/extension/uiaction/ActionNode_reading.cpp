// Reading an action node from the "actionnodelist" element of a UI file, JSON or CSB.
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/uiaction/ActionNode.h"
#include "extension/uiaction/action_frames.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine2d::extension
{

namespace
{

// The key frame fields every frame made from one frame element shares.
struct FrameHeader
{
    // Position on the animation's frame axis, in indices, not seconds; the node's unit time
    // converts it.
    int frameIndex = 0;
    int tweenType = 0;
    // Copied into each frame as it is made, so clearing it for the next element does not affect
    // frames already built.
    std::vector<float> easing;
};

// A new autoreleased frame of kind Frame carrying the header.
template <typename Frame> Frame* makeFrame(const FrameHeader& header)
{
    // The reference from new goes to the autorelease pool; the frame survives because addFrame
    // puts it in a list that retains it.
    auto* frame = new Frame();
    frame->autorelease();
    frame->setFrameIndex(header.frameIndex);
    frame->setEasingType(header.tweenType);
    frame->setEasingParameter(header.easing);
    return frame;
}

// Colour components keep their low byte, so -1 reads as 255.
uint8_t colorByte(int value)
{
    // Values outside 0 to 255 wrap and are not clamped: 256 becomes 0 and 300 becomes 44.
    return static_cast<uint8_t>(value);
}

void readJsonFrames(ActionNode& node, const JsonHelper& json, const rapidjson::Value& element)
{
    // A fresh header for each element: in JSON a missing index or tween type reads as 0 and is not
    // inherited from the element before.
    FrameHeader header;
    header.frameIndex = json.getIntValue(element, "frameid", 0);
    header.tweenType = json.getIntValue(element, "tweenType", 0);
    const int parameterCount = json.getArrayCount(element, "tweenParameter", 0);
    for (int i = 0; i < parameterCount; ++i)
    {
        header.easing.push_back(json.getFloatFromArray(element, "tweenParameter", i, 0.0f));
    }

    // One element may key several properties at the same index.
    if (json.hasMember(element, "positionx"))
    {
        // "positionx" alone decides whether a move frame is made. Without "positiony" the y is 0,
        // and a "positiony" without "positionx" is ignored.
        auto* frame = makeFrame<ActionMoveFrame>(header);
        frame->setPosition(SGPoint(json.getFloatValue(element, "positionx", 0.0f),
                                   json.getFloatValue(element, "positiony", 0.0f)));
        node.addFrame(frame);
    }
    if (json.hasMember(element, "scalex"))
    {
        auto* frame = makeFrame<ActionScaleFrame>(header);
        // A missing "scaley" gives 0, not the x scale, so an element must carry both to scale
        // evenly.
        frame->setScaleX(json.getFloatValue(element, "scalex", 0.0f));
        frame->setScaleY(json.getFloatValue(element, "scaley", 0.0f));
        node.addFrame(frame);
    }
    if (json.hasMember(element, "rotation"))
    {
        auto* frame = makeFrame<ActionRotationFrame>(header);
        frame->setRotation(json.getFloatValue(element, "rotation", 0.0f));
        node.addFrame(frame);
    }
    if (json.hasMember(element, "opacity"))
    {
        auto* frame = makeFrame<ActionFadeFrame>(header);
        frame->setOpacity(json.getIntValue(element, "opacity", 0));
        node.addFrame(frame);
    }
    if (json.hasMember(element, "colorr"))
    {
        auto* frame = makeFrame<ActionTintFrame>(header);
        // "colorr" is the key that makes the frame; a missing green or blue reads as 0 here,
        // whereas the CSB reader starts them at -1, which becomes 255.
        frame->setColor(sgColor3B{colorByte(json.getIntValue(element, "colorr", 0)),
                                  colorByte(json.getIntValue(element, "colorg", 0)),
                                  colorByte(json.getIntValue(element, "colorb", 0))});
        node.addFrame(frame);
    }
}

// What a CSB frame element remembers between its keys; the index, the tween type and the
// first halves of the pairs also carry over to the next element.
struct CsbFrameState
{
    // Frames take a copy of this when they are made, so it must already hold the element's own
    // values by then.
    FrameHeader header;
    float positionX = 0.0f;
    float scaleX = 0.0f;
    // Blue and green are reset for each element, so a colour without them gets 255 for both.
    int blue = -1;
    int green = -1;
};

// Handles one key at a time in file order, and the key that completes a property makes its frame.
// The index, tween type and easing parameters must therefore come before the property keys: a
// "frameid" after "positiony" no longer reaches that move frame.
void readCsbFrameKey(ActionNode& node, const CSBLoader& reader, const CSBNode& child,
                     CsbFrameState& state)
{
    const char* key = child.getName(reader);
    const char* value = child.getValue(reader);
    if (std::strcmp(key, "frameid") == 0)
    {
        state.header.frameIndex = std::atoi(value);
    }
    else if (std::strcmp(key, "tweenType") == 0)
    {
        state.header.tweenType = std::atoi(value);
    }
    else if (std::strcmp(key, "tweenParameter") == 0)
    {
        for (const CSBNode& parameter : CSBChildren(reader, child))
        {
            // Appends, so the values keep their file order, which getEasingAction reads as the
            // four curve parameters.
            state.header.easing.push_back(static_cast<float>(std::atof(parameter.getValue(reader))));
        }
    }
    else if (std::strcmp(key, "positionx") == 0)
    {
        // Only remembered; the frame is made at "positiony", so an x without a y produces none.
        state.positionX = static_cast<float>(std::atof(value));
    }
    else if (std::strcmp(key, "positiony") == 0)
    {
        auto* frame = makeFrame<ActionMoveFrame>(state.header);
        frame->setPosition(SGPoint(state.positionX, static_cast<float>(std::atof(value))));
        node.addFrame(frame);
    }
    else if (std::strcmp(key, "scalex") == 0)
    {
        state.scaleX = static_cast<float>(std::atof(value));
    }
    else if (std::strcmp(key, "scaley") == 0)
    {
        auto* frame = makeFrame<ActionScaleFrame>(state.header);
        // Uses the last "scalex" seen. When this element has none, that is the value from an
        // earlier element, or 0 at the start of the list.
        frame->setScaleX(state.scaleX);
        frame->setScaleY(static_cast<float>(std::atof(value)));
        node.addFrame(frame);
    }
    else if (std::strcmp(key, "rotation") == 0)
    {
        auto* frame = makeFrame<ActionRotationFrame>(state.header);
        frame->setRotation(static_cast<float>(std::atof(value)));
        node.addFrame(frame);
    }
    else if (std::strcmp(key, "opacity") == 0)
    {
        auto* frame = makeFrame<ActionFadeFrame>(state.header);
        frame->setOpacity(std::atoi(value));
        node.addFrame(frame);
    }
    else if (std::strcmp(key, "colorb") == 0)
    {
        // Blue and green wait in the state for "colorr", which makes the tint frame, so both must
        // precede it.
        state.blue = std::atoi(value);
    }
    else if (std::strcmp(key, "colorg") == 0)
    {
        state.green = std::atoi(value);
    }
    else if (std::strcmp(key, "colorr") == 0)
    {
        auto* frame = makeFrame<ActionTintFrame>(state.header);
        frame->setColor(
            sgColor3B{colorByte(std::atoi(value)), colorByte(state.green), colorByte(state.blue)});
        node.addFrame(frame);
    }
}

} // namespace

void ActionNode::initWithDictionary(const rapidjson::Value& node, SGObject* root)
{
    JsonHelper json;
    // The tag has to be in place before initActionNodeFromRoot below, which searches for the
    // widget by it.
    setActionTag(json.getIntValue(node, "ActionTag", 0));
    const int elementCount = json.getArrayCount(node, "actionframelist", 0);
    for (int i = 0; i < elementCount; ++i)
    {
        readJsonFrames(*this, json, json.getSubDictAt(node, "actionframelist", i));
    }
    initActionNodeFromRoot(root);
}

void ActionNode::initWithBinary(const CSBLoader& reader, const CSBNode& node, SGObject* root)
{
    // The list is only noted during the scan and read afterwards. If the key occurs twice, the
    // last one is used.
    const CSBNode* frameList = nullptr;
    for (const CSBNode& child : CSBChildren(reader, node))
    {
        const char* key = child.getName(reader);
        if (std::strcmp(key, "ActionTag") == 0)
        {
            setActionTag(std::atoi(child.getValue(reader)));
        }
        else if (std::strcmp(key, "actionframelist") == 0)
        {
            frameList = &child;
        }
    }
    if (frameList != nullptr)
    {
        // Declared outside the loop on purpose, so values carry over. If the first element has
        // "frameid" 10 and the second has none, the second's frames also get index 10.
        CsbFrameState state;
        for (const CSBNode& element : CSBChildren(reader, *frameList))
        {
            // Parameters are appended key by key, so without this the element would keep the
            // previous curve's four values in front and ease with those.
            state.header.easing.clear();
            state.blue = -1;
            state.green = -1;
            for (const CSBNode& child : CSBChildren(reader, element))
            {
                readCsbFrameKey(*this, reader, child, state);
            }
        }
    }
    // Reached even without a frame list, so the node still finds its widget and can take frames
    // through addFrame.
    initActionNodeFromRoot(root);
}

} // namespace engine2d::extension
