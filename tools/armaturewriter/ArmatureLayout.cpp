/*
 * Turns an ArmatureLayout into skeleton data, either as JSON or as XML, and builds two layouts to
 * feed those writers. The JSON side passes one rapidjson writer down through small helpers, from
 * armature to bones, displays, movements and frames, and each helper must leave the writer
 * balanced for its caller. The XML side appends to one string, converting angles, axes, pivots and
 * frame durations on the way. The layout keeps radians, y up and pivots as fractions, which JSON
 * receives unchanged. Neither writer changes the layout, so one layout can go through both.
 */
#include "armaturewriter/ArmatureLayout.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace armaturewriter
{

namespace
{

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Layouts below this version store a duration in each frame; from it on they store the frame's
// index.
constexpr double kFrameIndexVersion = 0.3;
// Colors of bones and frames are left out of the JSON below this version. The XML writer does not
// look at it.
constexpr double kColorMemberVersion = 1.1;
// Pi / 180. Dividing by it turns radians into degrees: 0.1 becomes about 5.73.
constexpr float kRadiansPerDegree = 0.017453292f;

void key(JsonWriter& out, const char* name)
{
    out.Key(name);
}

// Floats arrive here widened to double, so 0.1f is written as 0.10000000149011612, which still
// reads back to the same float. The value must be finite, since rapidjson's default writer puts
// out no number for NaN or infinity.
void number(JsonWriter& out, const char* name, double value)
{
    out.Key(name);
    out.Double(value);
}

void integer(JsonWriter& out, const char* name, int value)
{
    out.Key(name);
    out.Int(value);
}

// rapidjson escapes quotes and control characters. The text ends at its first null character,
// because only the C string is passed.
void text(JsonWriter& out, const char* name, const std::string& value)
{
    out.Key(name);
    out.String(value.c_str());
}

void color(JsonWriter& out, const Color& value)
{
    key(out, "color");
    out.StartObject();
    integer(out, "a", value.a);
    integer(out, "r", value.r);
    integer(out, "g", value.g);
    integer(out, "b", value.b);
    out.EndObject();
}

// Adds its members to the object that is already open, so a caller must have called StartObject
// and must close the object itself. Bones and frames mix these members with their own, while a
// skin has an object to itself.
void transform(JsonWriter& out, const Transform& value)
{
    number(out, "x", value.x);
    number(out, "y", value.y);
    number(out, "kX", value.skewX);
    number(out, "kY", value.skewY);
    number(out, "cX", value.scaleX);
    number(out, "cY", value.scaleY);
}

void display(JsonWriter& out, const DisplayLayout& value)
{
    out.StartObject();
    text(out, "name", value.name);
    integer(out, "displayType", value.type);
    // An array in the format, though a display here has just one skin, so it holds exactly one
    // object.
    key(out, "skin_data");
    out.StartArray();
    out.StartObject();
    transform(out, value.skin);
    out.EndObject();
    out.EndArray();
    if (!value.plist.empty())
    {
        text(out, "plist", value.plist);
    }
    out.EndObject();
}

// The parent is written even when it is empty, which marks a root bone; the XML writer leaves the
// attribute out instead.
void bone(JsonWriter& out, const BoneLayout& value, double version)
{
    out.StartObject();
    text(out, "name", value.name);
    text(out, "parent", value.parent);
    transform(out, value.transform);
    integer(out, "z", value.z);
    // Both conditions must hold: a colored bone in a version 1.0 layout loses its color, and an
    // uncolored bone gets no member in any version.
    if (value.hasColor && version >= kColorMemberVersion)
    {
        color(out, value.color);
    }
    key(out, "display_data");
    out.StartArray();
    for (const DisplayLayout& item : value.displays)
    {
        display(out, item);
    }
    out.EndArray();
    out.EndObject();
}

void frame(JsonWriter& out, const FrameLayout& value, double version)
{
    out.StartObject();
    transform(out, value.transform);
    integer(out, "z", value.z);
    integer(out, "dI", value.displayIndex);
    integer(out, "twE", value.tweenEasing);
    integer(out, "bd_src", value.blendSource);
    integer(out, "bd_dst", value.blendDestination);
    key(out, "tweenFrame");
    out.Bool(value.isTween);
    if (!value.event.empty())
    {
        text(out, "evt", value.event);
    }
    // Exactly one of the two timing members is written. With version 0.2 a frame gets "dr", with
    // 0.3 or later "fi". The layout must have the matching field filled in, as nothing is
    // converted here.
    if (version < kFrameIndexVersion)
    {
        integer(out, "dr", value.duration);
    }
    else
    {
        integer(out, "fi", value.frameIndex);
    }
    // A frame without parameters gets no "twEP" member at all, rather than an empty array.
    if (!value.easingParams.empty())
    {
        key(out, "twEP");
        out.StartArray();
        for (float param : value.easingParams)
        {
            out.Double(param);
        }
        out.EndArray();
    }
    if (value.hasColor && version >= kColorMemberVersion)
    {
        color(out, value.color);
    }
    out.EndObject();
}

// The version is not written here; it is only handed on to each frame, where it chooses the
// members.
void movement(JsonWriter& out, const MovementLayout& value, double version)
{
    out.StartObject();
    text(out, "name", value.name);
    integer(out, "dr", value.duration);
    integer(out, "to", value.durationTo);
    integer(out, "drTW", value.durationTween);
    key(out, "lp");
    out.Bool(value.loop);
    number(out, "sc", value.scale);
    integer(out, "twE", value.tweenEasing);
    key(out, "mov_bone_data");
    out.StartArray();
    for (const MovementBoneLayout& movementBone : value.bones)
    {
        out.StartObject();
        text(out, "name", movementBone.name);
        number(out, "dl", movementBone.delay);
        key(out, "frame_data");
        out.StartArray();
        for (const FrameLayout& item : movementBone.frames)
        {
            frame(out, item, version);
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

// Pivots go out as fractions of the size, as the layout holds them. The XML writer turns the same
// values into pixels.
void texture(JsonWriter& out, const TextureLayout& value)
{
    out.StartObject();
    text(out, "name", value.name);
    number(out, "width", value.width);
    number(out, "height", value.height);
    number(out, "pX", value.pivotX);
    number(out, "pY", value.pivotY);
    key(out, "contour_data");
    out.StartArray();
    for (const auto& contour : value.contours)
    {
        out.StartObject();
        key(out, "vertex");
        out.StartArray();
        // The format lists the vertices in the opposite order of the data model.
        for (auto vertex = contour.rbegin(); vertex != contour.rend(); ++vertex)
        {
            // The contour (0,0), (8,0), (8,4) comes out as (8,4), (8,0), (0,0). Only the order
            // changes; the coordinates keep their signs.
            out.StartObject();
            number(out, "x", vertex->first);
            number(out, "y", vertex->second);
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

// Shortest decimal text that reads back to the same float.
std::string decimal(float value)
{
    char buffer[32];
    // Nine significant digits are enough to identify any finite float, so the last pass always
    // succeeds for one. 0.1f is done at six digits, while one third needs eight: 0.33333334.
    for (int precision = 6; precision <= 9; ++precision)
    {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        float back = 0.0f;
        std::sscanf(buffer, "%g", &back);
        if (back == value)
        {
            break;
        }
    }
    return buffer;
}

// The leading space lets calls be joined directly after a tag name or one another. The value goes
// in as it stands, without escaping, so it must already be valid inside a double-quoted XML
// attribute.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// The argument's type picks the overload, so a float literal goes through decimal(): 2.0f is
// written as "2", with no decimal point.
std::string attribute(const char* name, float value)
{
    return attribute(name, decimal(value));
}

std::string attribute(const char* name, int value)
{
    return attribute(name, std::to_string(value));
}

// The format's frame pose: y down, skews in degrees with y mirrored.
std::string framePose(const Transform& value)
{
    // A pose with y 4 and skewY 0.1 gives engine2d_y -4 and kY about -5.73. Only y and skewY
    // change sign; x, skewX and the scales keep theirs.
    return attribute("engine2d_x", value.x) + attribute("engine2d_y", -value.y) +
           attribute("kX", value.skewX / kRadiansPerDegree) +
           attribute("kY", -value.skewY / kRadiansPerDegree) + attribute("cX", value.scaleX) +
           attribute("cY", value.scaleY);
}

// The format writes sine in-out (3) as 2.
int xmlEasing(int tweenEasing)
{
    // Every other value passes through unchanged, so 2 and 3 look the same in the XML.
    return tweenEasing == 3 ? 2 : tweenEasing;
}

} // namespace

// Writes four sections, each an array under the root object. The armature and animation arrays
// hold one entry each, and both entries carry layout.name. Empty lists in the layout still produce
// their arrays.
std::string writeArmatureJson(const ArmatureLayout& layout)
{
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    number(out, "content_scale", layout.contentScale);

    key(out, "armature_data");
    out.StartArray();
    out.StartObject();
    text(out, "__type", "ArmatureData");
    number(out, "version", layout.version);
    text(out, "name", layout.name);
    key(out, "bone_data");
    out.StartArray();
    for (const BoneLayout& item : layout.bones)
    {
        bone(out, item, layout.version);
    }
    out.EndArray();
    out.EndObject();
    out.EndArray();

    key(out, "animation_data");
    out.StartArray();
    out.StartObject();
    text(out, "name", layout.name);
    key(out, "mov_data");
    out.StartArray();
    for (const MovementLayout& item : layout.movements)
    {
        movement(out, item, layout.version);
    }
    out.EndArray();
    out.EndObject();
    out.EndArray();

    key(out, "texture_data");
    out.StartArray();
    for (const TextureLayout& item : layout.textures)
    {
        texture(out, item);
    }
    out.EndArray();

    key(out, "config_file_path");
    out.StartArray();
    for (const std::string& sheet : layout.sheets)
    {
        out.String(sheet.c_str());
    }
    out.EndArray();
    out.EndObject();
    // The returned string is a copy, made before the buffer that owns the text goes out of scope.
    return buffer.GetString();
}

// Carries less than the JSON: bone transforms and colors, skins, blending, easing parameters,
// content scale and sheet names are not written. The version attribute is fixed at 2, whatever
// layout.version says.
std::string writeArmatureXml(const ArmatureLayout& layout)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton" +
                      attribute("name", layout.name) + attribute("version", 2.0f) + ">\n";
    out += "<armatures>\n<armature" + attribute("name", layout.name) + ">\n";
    // Loop variables such as bone, display and frame hide the JSON helpers of the same names
    // inside this function.
    for (const BoneLayout& bone : layout.bones)
    {
        out += "<b" + attribute("name", bone.name) +
               (bone.parent.empty() ? "" : attribute("parent", bone.parent)) +
               attribute("z", bone.z) + ">";
        for (const DisplayLayout& display : bone.displays)
        {
            // Type 1 alone counts as a nested armature; any other display type is written as 0.
            out += "<d" + attribute("name", display.name) +
                   attribute("isArmature", display.type == 1 ? 1 : 0) + "/>";
        }
        out += "</b>\n";
    }
    out += "</armature>\n</armatures>\n<animations>\n<animation" + attribute("name", layout.name) +
           ">\n";
    for (const MovementLayout& movement : layout.movements)
    {
        out += "<mov" + attribute("name", movement.name) + attribute("dr", movement.duration) +
               attribute("to", movement.durationTo) + attribute("drTW", movement.durationTween) +
               attribute("lp", movement.loop ? 1 : 0) +
               attribute("twE", xmlEasing(movement.tweenEasing)) + ">\n";
        for (const MovementBoneLayout& movementBone : movement.bones)
        {
            out += "<b" + attribute("name", movementBone.name) + attribute("sc", 1.0f) +
                   attribute("dl", movementBone.delay) + ">\n";
            const std::vector<FrameLayout>& frames = movementBone.frames;
            // Each duration is the gap to the next frame, and only the last frame uses its own
            // duration field. Frames at 0, 15, 30, 45 and 59 give 15, 15, 15 and 14. The indices
            // must rise, or a duration comes out zero or negative.
            for (size_t i = 0; i < frames.size(); ++i)
            {
                const FrameLayout& frame = frames[i];
                // Frame indices are running sums of the durations.
                const int duration = i + 1 < frames.size()
                                         ? frames[i + 1].frameIndex - frame.frameIndex
                                         : frame.duration;
                out += "<f" + framePose(frame.transform) + attribute("z", frame.z) +
                       attribute("dI", frame.displayIndex) + attribute("dr", duration) +
                       attribute("twE", xmlEasing(frame.tweenEasing)) +
                       attribute("tweenFrame", std::string(frame.isTween ? "true" : "false")) +
                       (frame.event.empty() ? "" : attribute("evt", frame.event));
                // The frame's start tag is still open at this point. With a color it is closed
                // normally to take a child element; without one it closes itself.
                if (frame.hasColor)
                {
                    out += "><colorTransform" + attribute("a", frame.color.a) +
                           attribute("r", frame.color.r) + attribute("g", frame.color.g) +
                           attribute("b", frame.color.b) + attribute("aM", 0) + attribute("rM", 0) +
                           attribute("gM", 0) + attribute("bM", 0) + "/></f>\n";
                }
                else
                {
                    out += "/>\n";
                }
            }
            out += "</b>\n";
        }
        out += "</mov>\n";
    }
    out += "</animation>\n</animations>\n<TextureAtlas>\n";
    for (const TextureLayout& texture : layout.textures)
    {
        // Pivots become pixels, with y counted from the opposite edge. A 32 by 16 texture with
        // pivot (0.25, 0.75) gets 8 and 16 - 12 = 4.
        out += "<SubTexture" + attribute("name", texture.name) + attribute("width", texture.width) +
               attribute("height", texture.height) +
               attribute("engine2d_pX", texture.pivotX * texture.width) +
               attribute("engine2d_pY", texture.height - texture.pivotY * texture.height) + ">";
        for (const auto& contour : texture.contours)
        {
            out += "<con>";
            // Vertices keep the layout's order here and have y mirrored, whereas the JSON reverses
            // the order and keeps y.
            for (const auto& vertex : contour)
            {
                out += "<con_vt" + attribute("x", vertex.first) + attribute("y", -vertex.second) +
                       "/>";
            }
            out += "</con>";
        }
        out += "</SubTexture>\n";
    }
    out += "</TextureAtlas>\n</skeleton>\n";
    return out;
}

// The result depends only on the three counts, so equal arguments give equal layouts. A count of
// zero or less leaves the matching lists empty.
ArmatureLayout makeSampleArmature(int boneCount, int movementCount, int framesPerBone)
{
    ArmatureLayout layout;
    layout.sheets = {"hero0.png"};
    for (int b = 0; b < boneCount; ++b)
    {
        BoneLayout bone;
        bone.name = "bone" + std::to_string(b);
        // Makes the bones one chain, each hanging from the one before; bone0 is the root.
        bone.parent = b == 0 ? "" : "bone" + std::to_string(b - 1);
        bone.transform = Transform{
            static_cast<float>(b) * 2.5f, static_cast<float>(b % 7), 0.1f, 0.1f, 1.0f, 1.0f};
        bone.z = b;
        bone.hasColor = b % 3 == 0;
        bone.color = Color{200, 100, 50, 25};
        DisplayLayout display;
        display.name = "part" + std::to_string(b) + ".png";
        display.skin = Transform{1.5f, -2.0f, 0.0f, 0.0f, 1.0f, 1.0f};
        bone.displays.push_back(display);
        layout.bones.push_back(bone);

        TextureLayout texture;
        // Matches the display name without its ".png" ending.
        texture.name = "part" + std::to_string(b);
        texture.width = 32.0f + static_cast<float>(b);
        texture.height = 16.0f;
        texture.pivotX = 0.25f;
        texture.pivotY = 0.75f;
        texture.contours.push_back({{0.0f, 0.0f}, {8.0f, 0.0f}, {8.0f, 4.0f}});
        layout.textures.push_back(texture);
    }
    for (int m = 0; m < movementCount; ++m)
    {
        MovementLayout movement;
        movement.name = "move" + std::to_string(m);
        // Each frame lasts 4, so the frames fill the movement exactly: three of them start at 0, 4
        // and 8 and end at 12.
        movement.duration = framesPerBone * 4;
        movement.durationTo = 6;
        movement.durationTween = framesPerBone * 4;
        movement.loop = m % 2 == 0;
        // Runs through the easings 0 to 30 and then starts again. From four movements on, the
        // value 3 occurs, which the XML writer changes.
        movement.tweenEasing = m % 31;
        for (int b = 0; b < boneCount; ++b)
        {
            MovementBoneLayout movementBone;
            movementBone.name = "bone" + std::to_string(b);
            for (int f = 0; f < framesPerBone; ++f)
            {
                FrameLayout frame;
                frame.frameIndex = f * 4;
                frame.duration = 4;
                frame.transform = Transform{static_cast<float>(f),
                                            static_cast<float>(-f),
                                            0.05f * static_cast<float>(f),
                                            0.05f * static_cast<float>(f),
                                            1.0f,
                                            1.0f};
                frame.tweenEasing = f % 2 == 0 ? -1 : 23;
                // Even frames carry eight parameters and odd ones a single one, so parameter lists
                // of both lengths reach the JSON.
                frame.easingParams = f % 2 == 0 ? std::vector<float>{0.0f,  0.0f, 0.25f, 0.1f,
                                                                     0.25f, 1.0f, 1.0f,  1.0f}
                                                : std::vector<float>{0.4f};
                frame.event = f == 0 ? "start" : "";
                movementBone.frames.push_back(frame);
            }
            movement.bones.push_back(movementBone);
        }
        layout.movements.push_back(movement);
    }
    return layout;
}

namespace
{

// A part of the character: its bone, shown by one frame of the sheet ("char_<part>.png")
// whose pivot is the joint.
void addCharacterPart(ArmatureLayout& layout, const char* name, const char* parent,
                      const char* part, float x, float y, int z, float width, float height,
                      float pivotY)
{
    BoneLayout bone;
    bone.name = name;
    bone.parent = parent;
    bone.transform.x = x;
    bone.transform.y = y;
    bone.z = z;
    DisplayLayout display;
    display.name = std::string("char_") + part + ".png";
    bone.displays.push_back(display);
    layout.bones.push_back(bone);

    TextureLayout texture;
    // Cuts the four characters of ".png": "char_leg.png" gives the texture "char_leg".
    texture.name = display.name.substr(0, display.name.size() - 4);
    texture.width = width;
    texture.height = height;
    texture.pivotY = pivotY;
    // Both legs, and likewise both arms, share one texture. The bone is already in the layout by
    // now, so returning here skips only the duplicate texture, and the size and pivot from the
    // first call stand.
    for (const TextureLayout& known : layout.textures)
    {
        if (known.name == texture.name)
        {
            return;
        }
    }
    layout.textures.push_back(texture);
}

// Key frames of one bone: (frame, y offset, turn in radians anticlockwise).
MovementBoneLayout characterTrack(const char* bone,
                                  const std::vector<std::tuple<int, float, float>>& keys)
{
    // Keys must be given in rising frame order, since they are copied without sorting. Frame
    // durations keep their default, so the index alone carries the timing.
    MovementBoneLayout track;
    track.name = bone;
    for (const auto& [frameIndex, y, turn] : keys)
    {
        FrameLayout frame;
        frame.frameIndex = frameIndex;
        frame.transform.y = y;
        // Opposite skews of equal size make a pure rotation; equal signs would shear the part
        // instead.
        frame.transform.skewX = -turn;
        frame.transform.skewY = turn;
        track.frames.push_back(frame);
    }
    return track;
}

} // namespace

ArmatureLayout makeCharacterArmature()
{
    ArmatureLayout layout;
    layout.name = "character";
    // Hips at the origin; arms and legs hang from their joints, the body and head stand on them.
    addCharacterPart(layout, "legLeft", "body", "leg", -9.0f, 4.0f, 0, 16.0f, 48.0f, 1.0f);
    addCharacterPart(layout, "legRight", "body", "leg", 9.0f, 4.0f, 0, 16.0f, 48.0f, 1.0f);
    addCharacterPart(layout, "armLeft", "body", "arm", -22.0f, 58.0f, 1, 14.0f, 44.0f, 0.9f);
    // The only bone without a parent. It is added fourth, and the partition below moves it to the
    // front while the other five keep their order. Its z stays 2, between the two arms.
    addCharacterPart(layout, "body", "", "body", 0.0f, 0.0f, 2, 40.0f, 64.0f, 0.0f);
    addCharacterPart(layout, "head", "body", "head", 0.0f, 62.0f, 3, 44.0f, 44.0f, 0.05f);
    addCharacterPart(layout, "armRight", "body", "arm", 22.0f, 58.0f, 4, 14.0f, 44.0f, 0.9f);
    // Parents come first in the file, as editors write them.
    std::stable_partition(layout.bones.begin(), layout.bones.end(),
                          [](const BoneLayout& bone) { return bone.parent.empty(); });

    MovementLayout wave;
    wave.name = "wave";
    // The last keys sit at frame 59 and repeat the pose of frame 0, so the loop restarts without a
    // jump.
    wave.duration = 60;
    wave.durationTween = 60;
    wave.loop = true;
    // Every bone has a track, including the legs, which hold still with a single key. Names must
    // match those given to addCharacterPart.
    wave.bones = {
        characterTrack("armRight", {{0, 0.0f, 2.3f},
                                    {15, 0.0f, 2.9f},
                                    {30, 0.0f, 2.3f},
                                    {45, 0.0f, 2.9f},
                                    {59, 0.0f, 2.3f}}),
        characterTrack("armLeft", {{0, 0.0f, -0.15f}, {30, 0.0f, 0.15f}, {59, 0.0f, -0.15f}}),
        characterTrack("body", {{0, 0.0f, 0.0f}, {30, 4.0f, 0.0f}, {59, 0.0f, 0.0f}}),
        characterTrack("head", {{0, 0.0f, 0.1f}, {30, 0.0f, -0.1f}, {59, 0.0f, 0.1f}}),
        characterTrack("legLeft", {{0, 0.0f, 0.0f}}),
        characterTrack("legRight", {{0, 0.0f, 0.0f}}),
    };
    layout.movements.push_back(wave);
    return layout;
}

} // namespace armaturewriter
