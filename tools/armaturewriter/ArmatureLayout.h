#pragma once

#include <string>
#include <vector>

namespace armaturewriter
{

// A colour as armature files write it.
struct Color
{
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;
};

// Transform values as the data model holds them: y up, skews in radians.
struct Transform
{
    float x = 0.0f;
    float y = 0.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct FrameLayout
{
    int frameIndex = 0;
    // Frames of versions below 0.3 carry durations instead of indices.
    int duration = 1;
    Transform transform;
    int z = 0;
    int displayIndex = 0;
    int tweenEasing = 0;
    std::vector<float> easingParams;
    bool isTween = true;
    std::string event;
    int blendSource = 1;
    int blendDestination = 771;
    bool hasColor = false;
    Color color;
};

struct MovementBoneLayout
{
    std::string name;
    float delay = 0.0f;
    std::vector<FrameLayout> frames;
};

struct MovementLayout
{
    std::string name;
    int duration = 0;
    int durationTo = 0;
    int durationTween = 0;
    bool loop = true;
    float scale = 1.0f;
    int tweenEasing = 0;
    std::vector<MovementBoneLayout> bones;
};

struct DisplayLayout
{
    int type = 0;
    std::string name;
    Transform skin;
    // Particle displays.
    std::string plist;
};

struct BoneLayout
{
    std::string name;
    std::string parent;
    Transform transform;
    int z = 0;
    bool hasColor = false;
    Color color;
    std::vector<DisplayLayout> displays;
};

struct TextureLayout
{
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    // Each contour's vertices in the order the data model lists them.
    std::vector<std::vector<std::pair<float, float>>> contours;
};

// One armature with its movements and texture placements, as every armature format holds it.
struct ArmatureLayout
{
    std::string name = "hero";
    double version = 1.1;
    double contentScale = 1.0;
    std::vector<BoneLayout> bones;
    std::vector<MovementLayout> movements;
    std::vector<TextureLayout> textures;
    // Sprite-sheet paths as the JSON format lists them (with an extension).
    std::vector<std::string> sheets;
};

// The JSON armature document (".json", ".ExportJson"). Records that other formats read by
// position keep their members in that order: armature [tag, version, name, bones], display
// [name, type, skins], colour [a, r, g, b], vertex [x, y]. Keys with odd defaults (skin skews,
// pivots) are always written.
std::string writeArmatureJson(const ArmatureLayout& layout);

// The XML armature document (version 2.0: engine coordinates). Positions are written y down
// and skews in degrees (y mirrored); frames carry durations up to the next frame's index; the
// texture anchor is written in pixels. Bones carry no set-up transform in this format.
std::string writeArmatureXml(const ArmatureLayout& layout);

// An armature of boneCount bones in a chain of parents, movementCount movements moving every
// bone through framesPerBone key frames, one texture per bone, at version 1.1.
ArmatureLayout makeSampleArmature(int boneCount, int movementCount, int framesPerBone);

// The sample's character "character" at version 1.1: a body with a head, two arms and two
// legs showing the frames of artmaker's sheet "character" ("char_body.png" and so on), and
// one looping movement "wave" of 60 frames: the right arm waves, the body bobs, the head nods.
ArmatureLayout makeCharacterArmature();

} // namespace armaturewriter
