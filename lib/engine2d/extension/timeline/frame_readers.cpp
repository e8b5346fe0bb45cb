/*
 * Turns one JSON object of a timeline file into a key frame. The table from frameReaders pairs the
 * name of each kind with the function that makes the frame through its create and fills in the
 * kind's own values through the small helpers on top. The readers keep no state between calls and
 * set neither frame index, tween flag, node nor track, so a new frame still has index 0 and tween
 * on until its caller changes them.
 */
#include "extension/timeline/frame_readers.h"

#include "extension/editor_format/JsonHelper.h"
#include "extension/timeline/frames/AnchorPointFrame.h"
#include "extension/timeline/frames/ColorFrame.h"
#include "extension/timeline/frames/EventFrame.h"
#include "extension/timeline/frames/InnerActionFrame.h"
#include "extension/timeline/frames/PositionFrame.h"
#include "extension/timeline/frames/RotationFrame.h"
#include "extension/timeline/frames/RotationSkewFrame.h"
#include "extension/timeline/frames/ScaleFrame.h"
#include "extension/timeline/frames/SkewFrame.h"
#include "extension/timeline/frames/TextureFrame.h"
#include "extension/timeline/frames/VisibleFrame.h"
#include "extension/timeline/frames/ZOrderFrame.h"

namespace studio::timeline
{

namespace
{

// One helper shared by the readers and built on the first call; it is const, so only its const
// getters can be called through here.
const engine2d::extension::JsonHelper& json()
{
    static const engine2d::extension::JsonHelper helper;
    return helper;
}

// A missing key gives 0, not the value a new frame starts with: an anchor object without x and y
// ends up at (0, 0), although AnchorPointFrame::create starts at (0.5, 0.5).
float floatOf(const rapidjson::Value& frame, const char* key)
{
    return json().getFloatValue(frame, key, 0.0f);
}

int intOf(const rapidjson::Value& frame, const char* key)
{
    return json().getIntValue(frame, key, 0);
}

// Colour channels keep their low byte, as the files' unsigned bytes do.
uint8_t byteOf(const rapidjson::Value& frame, const char* key)
{
    // The cast wraps modulo 256 rather than clamping: 300 becomes 44 and -1 becomes 255.
    return static_cast<uint8_t>(intOf(frame, key));
}

Frame* readVisible(const rapidjson::Value& frame)
{
    VisibleFrame* result = VisibleFrame::create();
    result->setVisible(json().getBoolValue(frame, "value", false));
    return result;
}

Frame* readPosition(const rapidjson::Value& frame)
{
    PositionFrame* result = PositionFrame::create();
    result->setPosition(engine2d::SGPoint(floatOf(frame, "x"), floatOf(frame, "y")));
    return result;
}

Frame* readScale(const rapidjson::Value& frame)
{
    ScaleFrame* result = ScaleFrame::create();
    result->setScaleX(floatOf(frame, "x"));
    result->setScaleY(floatOf(frame, "y"));
    return result;
}

Frame* readRotation(const rapidjson::Value& frame)
{
    RotationFrame* result = RotationFrame::create();
    result->setRotation(floatOf(frame, "rotation"));
    return result;
}

// Serves both skew kinds through the base pointer, so RotationSkewFrame has to stay derived from
// SkewFrame.
void readSkewPair(SkewFrame* result, const rapidjson::Value& frame)
{
    result->setSkewX(floatOf(frame, "x"));
    result->setSkewY(floatOf(frame, "y"));
}

Frame* readSkew(const rapidjson::Value& frame)
{
    SkewFrame* result = SkewFrame::create();
    readSkewPair(result, frame);
    return result;
}

Frame* readRotationSkew(const rapidjson::Value& frame)
{
    RotationSkewFrame* result = RotationSkewFrame::create();
    readSkewPair(result, frame);
    return result;
}

Frame* readAnchor(const rapidjson::Value& frame)
{
    AnchorPointFrame* result = AnchorPointFrame::create();
    result->setAnchorPoint(engine2d::SGPoint(floatOf(frame, "x"), floatOf(frame, "y")));
    return result;
}

Frame* readInnerAction(const rapidjson::Value& frame)
{
    InnerActionFrame* result = InnerActionFrame::create();
    result->setInnerActionType(intOf(frame, "innerActionType"));
    result->setStartFrameIndex(intOf(frame, "startFrame"));
    return result;
}

Frame* readColor(const rapidjson::Value& frame)
{
    ColorFrame* result = ColorFrame::create();
    // Without an alpha key the frame is fully transparent, since the 0 from byteOf replaces the
    // 255 a new ColorFrame has.
    result->setAlpha(byteOf(frame, "alpha"));
    result->setColor(
        engine2d::sgColor3B{byteOf(frame, "red"), byteOf(frame, "green"), byteOf(frame, "blue")});
    return result;
}

Frame* readTexture(const rapidjson::Value& frame)
{
    TextureFrame* result = TextureFrame::create();
    if (const char* name = json().getStringValue(frame, "value"))
    {
        result->setTextureName(name);
    }
    return result;
}

Frame* readEvent(const rapidjson::Value& frame)
{
    EventFrame* result = EventFrame::create();
    // setEvent takes a std::string, which must not be built from a null pointer; with no string
    // the frame keeps its empty event name.
    if (const char* event = json().getStringValue(frame, "value"))
    {
        result->setEvent(event);
    }
    return result;
}

Frame* readZOrder(const rapidjson::Value& frame)
{
    ZOrderFrame* result = ZOrderFrame::create();
    result->setZOrder(intOf(frame, "value"));
    return result;
}

} // namespace

// Built on the first call and shared afterwards, so the reference stays good until static
// destruction. The names are plain char pointers: a lookup has to compare their characters, not
// the pointers. AnchorFrame is the one name that differs from its class, AnchorPointFrame.
const std::vector<std::pair<const char*, FrameReader>>& frameReaders()
{
    static const std::vector<std::pair<const char*, FrameReader>> readers = {
        {"VisibleFrame", readVisible},
        {"PositionFrame", readPosition},
        {"ScaleFrame", readScale},
        {"RotationFrame", readRotation},
        {"SkewFrame", readSkew},
        {"RotationSkewFrame", readRotationSkew},
        {"AnchorFrame", readAnchor},
        {"InnerActionFrame", readInnerAction},
        {"ColorFrame", readColor},
        {"TextureFrame", readTexture},
        {"EventFrame", readEvent},
        {"ZOrderFrame", readZOrder},
    };
    return readers;
}

} // namespace studio::timeline
