/*
 * Describes timeline files as plain layout structs and turns them into indented JSON text. Small
 * helpers make single fields and key frames, the layout makers assemble those into a whole file
 * description, and writeTimelineJson walks that description with one streaming writer. The writer
 * emits members in the order of the calls, so each key must come right before its value and each
 * opened object or array must be closed by the function that opened it. Nothing is kept between
 * calls: the makers return their results by value.
 */
#include "timelinewriter/TimelineLayout.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace timelinewriter
{

namespace
{

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Adds one member to the object that the caller has open. The kind alone decides which of the
// field's values is read; the others are ignored. Texts go out as C strings, so one with a NUL
// inside would end there.
void writeField(Writer& writer, const Field& field)
{
    writer.Key(field.key.c_str());
    switch (field.kind)
    {
    case Field::Kind::kNumber:
        // A value that survives the trip through int is written without a fraction: 5.0 becomes 5,
        // while 0.5 truncates to 0, differs, and stays 0.5. This lets tags and colours share the
        // double that coordinates use.
        if (field.number == static_cast<double>(static_cast<int>(field.number)))
        {
            writer.Int(static_cast<int>(field.number));
        }
        else
        {
            writer.Double(field.number);
        }
        break;
    case Field::Kind::kFlag:
        writer.Bool(field.flag);
        break;
    case Field::Kind::kText:
        writer.String(field.text.c_str());
        break;
    }
}

// Writes a key and its value, so an object must already be open. Unlike the numbers that pass
// through writeField, the speed is written as a double even when whole: 1 comes out as 1.0.
void writeAnimation(Writer& writer, const AnimationLayout& action)
{
    writer.Key("action");
    writer.StartObject();
    writer.Key("duration");
    writer.Int(action.duration);
    writer.Key("speed");
    writer.Double(action.speed);
    writer.Key("timelines");
    writer.StartArray();
    // Tracks and their key frames go out in list order; nothing sorts them by frame index.
    for (const TrackLayout& track : action.tracks)
    {
        writer.StartObject();
        writer.Key("frameType");
        writer.String(track.frameType.c_str());
        writer.Key("actionTag");
        writer.Int(track.actionTag);
        writer.Key("frames");
        writer.StartArray();
        for (const KeyFrameLayout& frame : track.frames)
        {
            writer.StartObject();
            writer.Key("frameIndex");
            writer.Int(frame.frameIndex);
            writer.Key("tween");
            writer.Bool(frame.tween);
            // The values become siblings of "frameIndex" and "tween", not a nested object, so a
            // field with either of those keys would give the frame a duplicate member.
            for (const Field& field : frame.values)
            {
                writeField(writer, field);
            }
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

// Writes a complete object without a key, so it fits both after "nodeTree" and as an array
// element. It calls itself for each child, going as deep as the tree does, and a leaf still gets
// an empty "children" array.
void writeNode(Writer& writer, const NodeLayout& node)
{
    writer.StartObject();
    writer.Key("classname");
    writer.String(node.className.c_str());
    writer.Key("options");
    writer.StartObject();
    for (const Field& field : node.options)
    {
        writeField(writer, field);
    }
    writer.EndObject();
    writer.Key("children");
    writer.StartArray();
    for (const NodeLayout& child : node.children)
    {
        writeNode(writer, child);
    }
    writer.EndArray();
    writer.EndObject();
}

// An empty list still writes its key with an empty array, so both sheet lists are present in every
// file.
void writeTexts(Writer& writer, const char* key, const std::vector<std::string>& texts)
{
    writer.Key(key);
    writer.StartArray();
    for (const std::string& item : texts)
    {
        writer.String(item.c_str());
    }
    writer.EndArray();
}

// Shared by the public frame helpers and by the kinds that have none. The values are taken by
// value and moved on, so a braced list at the call is not copied again here.
KeyFrameLayout keyFrame(int frameIndex, bool tween, std::vector<Field> values)
{
    KeyFrameLayout frame;
    frame.frameIndex = frameIndex;
    frame.tween = tween;
    frame.values = std::move(values);
    return frame;
}

} // namespace

Field number(const std::string& key, double value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kNumber;
    field.number = value;
    return field;
}

Field flag(const std::string& key, bool value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kFlag;
    field.flag = value;
    return field;
}

Field text(const std::string& key, const std::string& value)
{
    Field field;
    field.key = key;
    field.kind = Field::Kind::kText;
    field.text = value;
    return field;
}

KeyFrameLayout positionFrame(int frameIndex, float x, float y, bool tween)
{
    // The floats widen to double and are written with double precision: 5 comes out as 5, but 0.1f
    // as 0.10000000149011612.
    return keyFrame(frameIndex, tween, {number("x", x), number("y", y)});
}

KeyFrameLayout scaleFrame(int frameIndex, float x, float y, bool tween)
{
    return keyFrame(frameIndex, tween, {number("x", x), number("y", y)});
}

KeyFrameLayout rotationFrame(int frameIndex, float rotation, bool tween)
{
    return keyFrame(frameIndex, tween, {number("rotation", rotation)});
}

// The parameters run alpha first, then red, green and blue; all are ints, so a call with them in
// another order would still compile.
KeyFrameLayout colorFrame(int frameIndex, int alpha, int red, int green, int blue, bool tween)
{
    return keyFrame(frameIndex, tween,
                    {number("alpha", alpha), number("red", red), number("green", green),
                     number("blue", blue)});
}

// Tweening is fixed at off, since a flag has no values in between. Event frames do the same for
// their text.
KeyFrameLayout visibleFrame(int frameIndex, bool visible)
{
    return keyFrame(frameIndex, false, {flag("value", visible)});
}

KeyFrameLayout eventFrame(int frameIndex, const std::string& event)
{
    return keyFrame(frameIndex, false, {text("value", event)});
}

// The class name stays at its default "Node". Callers that want another class change it afterwards
// and append further options, which then follow "actionTag" in the file.
NodeLayout taggedNode(int actionTag, float x, float y)
{
    NodeLayout node;
    node.options = {number("x", x),           number("y", y),
                    flag("visible", true),    number("tag", actionTag),
                    number("actionTag", actionTag)};
    return node;
}

std::string writeTimelineJson(const TimelineFileLayout& layout)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeAnimation(writer, layout.action);
    writeTexts(writer, "textures", layout.textures);
    writeTexts(writer, "texturesPng", layout.texturesPng);
    // The flag decides, not the tree's content: a filled tree is left out when the flag is false,
    // so a caller can drop it without clearing it.
    if (layout.hasNodeTree)
    {
        writer.Key("nodeTree");
        writeNode(writer, layout.nodeTree);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

TimelineFileLayout makeDealLayout(const DealPlaces& places)
{
    // A slide lasts three times the delay between two starts, so up to three cards are moving at
    // once: they start at frames 0, 4 and 8, and the first arrives at 12.
    constexpr int kSlideFrames = 12;
    constexpr int kDelayFrames = 4;
    TimelineFileLayout layout;
    layout.hasNodeTree = true;
    layout.nodeTree = taggedNode(0);
    // This is the frame at which the last card arrives. Three cards give 2 * 4 + 12 = 20, the same
    // as the last card's end below, so the two formulas must change together.
    layout.action.duration = (places.cardCount - 1) * kDelayFrames + kSlideFrames;
    // Half the row's width is taken off its centre. With three cards 140 apart around 480, the
    // first stands at 480 - 140 = 340 and the others at 480 and 620.
    const float firstX =
        places.centreX - places.spacing * static_cast<float>(places.cardCount - 1) / 2.0f;
    for (int i = 0; i < places.cardCount; ++i)
    {
        // Tag 0 belongs to the root, so cards count from 1. The card's three tracks carry the same
        // tag, which is what ties them to its node.
        const int tag = i + 1;
        const int start = i * kDelayFrames;
        const int end = start + kSlideFrames;
        const float x = firstX + places.spacing * static_cast<float>(i);
        NodeLayout card = taggedNode(tag, places.deckX, places.deckY);
        if (!places.cardFrame.empty())
        {
            card.className = "Sprite";
            card.options.push_back(text("fileName", places.cardFrame));
        }
        // The list takes a copy, so the card's class and options must be complete by now.
        layout.nodeTree.children.push_back(card);
        // Before its start a card waits on the deck: the first key frame holds until then.
        TrackLayout position{"PositionFrame", tag, {}};
        position.frames = {positionFrame(start, places.deckX, places.deckY),
                           positionFrame(end, x, places.centreY)};
        TrackLayout rotation{"RotationFrame", tag, {}};
        // The turn covers the same frames as the slide, so a card is upright just as it arrives.
        rotation.frames = {rotationFrame(start, -30.0f), rotationFrame(end, 0.0f)};
        TrackLayout colour{"ColorFrame", tag, {}};
        // The fade takes only the first half of the slide: the second card starts at frame 4, is
        // opaque at 10 and arrives at 16. Only alpha changes; the colour stays white.
        colour.frames = {colorFrame(start, 0, 255, 255, 255),
                         colorFrame(start + kSlideFrames / 2, 255, 255, 255, 255)};
        layout.action.tracks.push_back(position);
        layout.action.tracks.push_back(rotation);
        layout.action.tracks.push_back(colour);
    }
    return layout;
}

TimelineFileLayout makeSampleDealLayout()
{
    DealPlaces places;
    places.cardCount = 3;
    places.deckX = 140.0f;
    places.deckY = 360.0f;
    places.centreX = 480.0f;
    places.centreY = 200.0f;
    places.spacing = 140.0f;
    places.cardFrame = "card_front.png";
    return makeDealLayout(places);
}

TimelineFileLayout makeEveryKindLayout()
{
    TimelineFileLayout layout;
    // This matches the highest key frame below, the second scale frame at 30.
    layout.action.duration = 30;
    layout.action.speed = 1.5f;
    // All twelve tracks aim at tag 1, the child added below. Kinds without a helper of their own
    // are built with keyFrame directly. The position track lists frame 20 before 0 and the event
    // track 12 before 3; keep that order, as it is what makes the file cover unsorted input.
    const std::vector<TrackLayout> tracks = {
        {"VisibleFrame", 1, {visibleFrame(0, false), visibleFrame(10, true)}},
        {"PositionFrame", 1, {positionFrame(20, 5, 6), positionFrame(0, 0, 0)}},
        {"ScaleFrame", 1, {scaleFrame(0, 1, 1), scaleFrame(30, 2, 0.5f)}},
        {"RotationFrame", 1, {rotationFrame(0, 0), rotationFrame(15, 90)}},
        {"SkewFrame", 1, {keyFrame(0, true, {number("x", 0), number("y", 0)}),
                          keyFrame(10, true, {number("x", 10), number("y", -5)})}},
        {"RotationSkewFrame", 1, {keyFrame(5, true, {number("x", 3), number("y", 4)})}},
        {"AnchorFrame", 1, {keyFrame(0, false, {number("x", 0), number("y", 1)})}},
        {"InnerActionFrame", 1,
         {keyFrame(0, false, {number("innerActionType", 1), number("startFrame", 4)})}},
        {"ColorFrame", 1, {colorFrame(0, 255, 255, 0, 0), colorFrame(20, 0, 0, 0, 255)}},
        {"TextureFrame", 1, {keyFrame(0, false, {text("value", "card.png")})}},
        {"EventFrame", 1, {eventFrame(12, "flip"), eventFrame(3, "start")}},
        {"ZOrderFrame", 1, {keyFrame(0, false, {number("value", 2)})}},
    };
    layout.action.tracks = tracks;
    layout.hasNodeTree = true;
    layout.nodeTree = taggedNode(0);
    layout.nodeTree.children.push_back(taggedNode(1, 10, 20));
    return layout;
}

// The first name is never read, as only later files are referred to. With three names and 12
// includes, following every reference from the first file leads to 12 * 12 * 12 = 1728 plain
// nodes, although each file holds just 12 entries. No names give an empty list.
std::vector<TimelineFileLayout> makeNestedLayouts(const std::vector<std::string>& fileNames,
                                                  int includes)
{
    std::vector<TimelineFileLayout> layouts(fileNames.size());
    for (size_t i = 0; i < layouts.size(); ++i)
    {
        TimelineFileLayout& layout = layouts[i];
        layout.hasNodeTree = true;
        layout.nodeTree = taggedNode(0);
        for (int include = 1; include <= includes; ++include)
        {
            // The tag doubles as the x position, so siblings don't share a place.
            NodeLayout entry = taggedNode(include, static_cast<float>(include));
            // The last file has no successor: the check keeps the index inside the names and
            // leaves its entries as plain nodes.
            if (i + 1 < fileNames.size())
            {
                entry.options.push_back(text("fileName", fileNames[i + 1]));
            }
            layout.nodeTree.children.push_back(entry);
        }
    }
    return layouts;
}

} // namespace timelinewriter
