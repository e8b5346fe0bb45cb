/*
 * Parses the XML text with tinyxml2 and turns its elements into reference-counted armature,
 * animation and texture objects, collected in dataInfo. decodeDocument drives the work from the
 * root down: the version comes first, because the frame and texture decoders choose attribute
 * names by it, and armatures come before animations, because a bone's parent is known only from
 * its armature. Nested decoders return an object holding one reference, which the caller adds to
 * its container and then releases; top-level objects pass that reference to addRecord instead. Key
 * frames are stored relative to the parent bone, so decoding a movement walks the child's and the
 * parent's frames side by side.
 */
#include "extension/armature/ArmatureXmlDecoder.h"

#include "core/log/SGLog.h"
#include "core/xml/xml_error.h"
#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/SGTransformHelper.h"
#include "extension/armature/armature_constants.h"
#include "extension/armature/armature_decoding.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace engine2d::extension
{

namespace
{

using tinyxml2::XMLElement;

// Easing types the XML format writes differently.
constexpr int kXmlSineInOut = 2;
constexpr int kEaseSineInOut = 3;

// Colour offsets are percentages of 255 added to the plain value.
constexpr double kColorOffsetScale = 2.55;

// Visits direct children in document order and does not descend further. That order matters to
// callers: frame times are running sums over the "f" elements. The visitor cannot stop the walk
// early.
template <typename Visit> void forEachChild(const XMLElement* parent, const char* name, Visit visit)
{
    for (const XMLElement* child = parent->FirstChildElement(name); child != nullptr;
         child = child->NextSiblingElement(name))
    {
        visit(child);
    }
}

// A number that is missing, does not parse or does not fit (beyond the float range, "inf",
// "nan") leaves the target as it was.
void readFloat(const XMLElement* element, const char* name, float& target)
{
    // Read as a double so that a number too large for a float still arrives whole and
    // finiteFloatOr can turn it down in favour of the old value.
    double value = 0.0;
    if (element->QueryDoubleAttribute(name, &value) == tinyxml2::XML_SUCCESS)
    {
        target = finiteFloatOr(value, target);
    }
}

float floatAttribute(const XMLElement* element, const char* name, float defaultValue = 0.0f)
{
    float value = defaultValue;
    readFloat(element, name, value);
    return value;
}

// Integers beyond 64 bits do not parse; the rest reach `bound`, which holds them in range.
template <typename Bound>
void readInt(const XMLElement* element, const char* name, int& target, Bound bound)
{
    int64_t value = 0;
    if (element->QueryInt64Attribute(name, &value) == tinyxml2::XML_SUCCESS)
    {
        target = bound(value);
    }
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
int toIntRange(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

int intAttribute(const XMLElement* element, const char* name, int defaultValue)
{
    int value = defaultValue;
    readInt(element, name, value, toIntRange);
    return value;
}

// A missing attribute keeps the target, while one that is present but empty clears it.
void readString(const XMLElement* element, const char* name, std::string& target)
{
    if (const char* text = element->Attribute(name))
    {
        target = text;
    }
}

// "NaN" means linear; the format's 2 is sine in-out; other numbers are stored as they are.
void readEasing(const XMLElement* element, int& tweenEasing)
{
    const char* text = element->Attribute("twE");
    if (text == nullptr)
    {
        return;
    }
    // Tested before the number, since "NaN" does not parse as an integer and would leave the
    // easing unchanged.
    if (std::strcmp(text, "NaN") == 0)
    {
        tweenEasing = 0;
        return;
    }
    int64_t value = 0;
    if (element->QueryInt64Attribute("twE", &value) == tinyxml2::XML_SUCCESS)
    {
        // A 2 in the file is stored as 3; a 3 in the file is stored as 3 too, so the two cannot be
        // told apart afterwards.
        tweenEasing = value == kXmlSineInOut ? kEaseSineInOut : toIntRange(value);
    }
}

// Selects between the "engine2d_" position and pivot attributes and the plain ones. It relies on
// flashToolVersion being set already, which decodeDocument does before it decodes any child.
bool usesEngineCoordinates(const _DataInfo& dataInfo)
{
    return dataInfo.flashToolVersion >= kVersionEngineCoordinates;
}

// The position, y-up, and the skews, in radians with y mirrored, of a frame element.
void readFramePose(const XMLElement* frameXml, const _DataInfo& dataInfo, SGBaseData& pose)
{
    const bool isEngine = usesEngineCoordinates(dataInfo);
    pose.x = floatAttribute(frameXml, isEngine ? "engine2d_x" : "x", pose.x);
    // The default goes in negated because the result is negated again: a missing attribute gives
    // back pose.y unchanged, while a file value of 10 is stored as -10.
    pose.y = -floatAttribute(frameXml, isEngine ? "engine2d_y" : "y", -pose.y);
    // Unlike the position, a missing skew is stored as 0 whatever the pose held before. With 90 in
    // both attributes skewX becomes about 1.57 and skewY about -1.57.
    pose.skewX = floatAttribute(frameXml, "kX") * kArmatureDegreesToRadians;
    pose.skewY = floatAttribute(frameXml, "kY") * -kArmatureDegreesToRadians;
}

void readBlend(const XMLElement* frameXml, sgBlendFunc& blendFunc)
{
    // Without the attribute the frame keeps the blend function it was constructed with, which is
    // not the same path as the default case below.
    if (frameXml->Attribute("bd") == nullptr)
    {
        return;
    }
    const int blend = intAttribute(frameXml, "bd", 0);
    switch (blend)
    {
    case 3:
        blendFunc = {kBlendDstColor, kBlendOneMinusSrcAlpha};
        break;
    case 5:
        blendFunc = {kBlendOne, kBlendOneMinusSrcColor};
        break;
    case 8:
        blendFunc = {kBlendSrcAlpha, kBlendOne};
        break;
    // Takes the numbers without a case of their own, and also text that is not a number, which
    // intAttribute reads as 0.
    default:
        blendFunc = {kBlendOne, kBlendOneMinusSrcAlpha};
        break;
    }
}

// Computes one channel as offset * 2.55 + plain, cut to a whole number from 0 to 255. Plain 100
// with offset 10 gives 125.5 and is stored as 125; plain 100 with offset 100 gives 355 and is held
// at 255. A missing plain value counts as 100 and a missing offset as 0.
int colorChannel(const XMLElement* colorXml, const char* plain, const char* offset)
{
    const int plainValue = intAttribute(colorXml, plain, 100);
    const int offsetValue = intAttribute(colorXml, offset, 0);
    // Held to a byte before the conversion: the sum of two ints read from the file may not
    // fit one.
    return static_cast<int>(std::clamp(offsetValue * kColorOffsetScale + plainValue, 0.0, 255.0));
}

} // namespace

void ArmatureXmlDecoder::decodeDocument(const char* text, size_t length, _DataInfo& dataInfo)
{
    // Owns all elements and attribute texts handed to the decoders, and is destroyed on return.
    // The decoded objects therefore keep std::string copies, never pointers into it.
    tinyxml2::XMLDocument document;
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS)
    {
        // An empty text is a file that could not be read, which its reader has logged.
        if (length > 0)
        {
            SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(),
                             describeXmlError(document));
        }
        // Set for an empty text as well, although that case logs nothing here.
        dataInfo.hasFailed = true;
        return;
    }
    const XMLElement* root = document.FirstChildElement();
    // A text can parse and still have no element, for example when it holds just a comment. That
    // adds no records and does not count as a failure.
    if (root == nullptr)
    {
        return;
    }
    // Has to be set before the sections below are decoded; a root without a version gives 0.
    dataInfo.flashToolVersion = floatAttribute(root, "version");

    if (const XMLElement* armatures = root->FirstChildElement("armatures"))
    {
        forEachChild(armatures, "armature",
                     [&](const XMLElement* armatureXml)
                     {
                         SGArmatureData* armature = decodeArmature(armatureXml);
                         // addRecord adopts the reference the decoder returned, so there must be
                         // no release here, unlike in the nested decoders.
                         dataInfo.addRecord(_DataInfo::RecordKind::kArmature, armature->name,
                                            armature);
                     });
    }
    // Must stay after the armatures: decodeAnimation searches the records added so far for the
    // armature with the animation's name.
    if (const XMLElement* animations = root->FirstChildElement("animations"))
    {
        forEachChild(animations, "animation",
                     [&](const XMLElement* animationXml)
                     {
                         SGAnimationData* animation = decodeAnimation(animationXml, dataInfo);
                         dataInfo.addRecord(_DataInfo::RecordKind::kAnimation, animation->name,
                                            animation);
                     });
    }
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas"))
    {
        forEachChild(atlas, "SubTexture",
                     [&](const XMLElement* textureXml)
                     {
                         SGTextureData* texture = decodeTexture(textureXml, dataInfo);
                         dataInfo.addRecord(_DataInfo::RecordKind::kTexture, texture->name,
                                            texture);
                     });
    }
}

SGArmatureData* ArmatureXmlDecoder::decodeArmature(const XMLElement* armatureXml)
{
    auto* armature = new SGArmatureData();
    armature->init();
    readString(armatureXml, "name", armature->name);
    forEachChild(armatureXml, "b",
                 [&](const XMLElement* boneXml)
                 {
                     SGBoneData* bone = decodeBone(boneXml);
                     armature->addBoneData(bone);
                     bone->release();
                 });
    return armature;
}

// The parent is kept by name, not as a pointer, so bones may appear in the file in any order.
// decodeMovement uses that name later to find the parent's frames; an empty name means there is no
// parent to look for.
SGBoneData* ArmatureXmlDecoder::decodeBone(const XMLElement* boneXml)
{
    auto* bone = new SGBoneData();
    bone->init();
    readString(boneXml, "name", bone->name);
    readString(boneXml, "parent", bone->parentName);
    readInt(boneXml, "z", bone->zOrder, boundZOrder);
    forEachChild(boneXml, "d",
                 [&](const XMLElement* displayXml)
                 {
                     SGDisplayData* display = decodeBoneDisplay(displayXml);
                     bone->addDisplayData(display);
                     display->release();
                 });
    return bone;
}

// Any nonzero "isArmature" makes a display that refers to another armature; a missing or
// unreadable one counts as 0 and makes a sprite display.
SGDisplayData* ArmatureXmlDecoder::decodeBoneDisplay(const XMLElement* displayXml)
{
    SGDisplayData* display = nullptr;
    if (intAttribute(displayXml, "isArmature", 0) != 0)
    {
        display = new SGArmatureDisplayData();
    }
    else
    {
        display = new SGSpriteDisplayData();
    }
    readString(displayXml, "name", display->displayName);
    return display;
}

SGAnimationData* ArmatureXmlDecoder::decodeAnimation(const XMLElement* animationXml,
                                                     _DataInfo& dataInfo)
{
    auto* animation = new SGAnimationData();
    // Read first because the name is also the key for both armature lookups below.
    readString(animationXml, "name", animation->name);
    // The armatures of the same file come first; a synchronous load may also use one that an
    // earlier file added (the loader thread never reads the manager).
    const SGArmatureData* armature = dataInfo.findArmature(animation->name);
    if (armature == nullptr && dataInfo.asyncStruct == nullptr)
    {
        armature =
            SGArmatureDataManager::sharedArmatureDataManager()->getArmatureData(animation->name);
    }
    forEachChild(animationXml, "mov",
                 [&](const XMLElement* movementXml)
                 {
                     // The armature may still be null here. The movement is decoded all the same,
                     // but its frames then keep the pose written in the file, as no parent can be
                     // found.
                     SGMovementData* movement = decodeMovement(movementXml, armature, dataInfo);
                     animation->addMovement(movement);
                     movement->release();
                 });
    return animation;
}

SGMovementData* ArmatureXmlDecoder::decodeMovement(const XMLElement* movementXml,
                                                   const SGArmatureData* armatureData,
                                                   const _DataInfo& dataInfo)
{
    auto* movement = new SGMovementData();
    readString(movementXml, "name", movement->name);
    readInt(movementXml, "dr", movement->duration, boundFrames);
    readInt(movementXml, "to", movement->durationTo, boundFrames);
    readInt(movementXml, "drTW", movement->durationTween, boundFrames);
    int64_t loop = 0;
    if (movementXml->QueryInt64Attribute("lp", &loop) == tinyxml2::XML_SUCCESS)
    {
        // Any nonzero number turns looping on; a missing or unreadable one leaves the default.
        movement->loop = loop != 0;
    }
    readEasing(movementXml, movement->tweenEasing);

    forEachChild(movementXml, "b",
                 [&](const XMLElement* movementBoneXml)
                 {
                     const char* name = movementBoneXml->Attribute("name");
                     const std::string boneName = name != nullptr ? name : "";
                     // When a bone is listed twice in a movement, the first element wins and later
                     // ones are dropped.
                     if (movement->getMovementBoneData(boneName) != nullptr)
                     {
                         return;
                     }
                     const XMLElement* parentXml = nullptr;
                     const SGBoneData* bone =
                         armatureData != nullptr ? armatureData->getBoneData(boneName) : nullptr;
                     // The hierarchy comes from the armature's bone, since the movement's own
                     // elements are not asked for a parent.
                     if (bone != nullptr && !bone->parentName.empty())
                     {
                         // Searches all siblings, because the parent may stand after the child in
                         // the file. If the movement does not animate the parent, parentXml stays
                         // null and the frames are not converted.
                         forEachChild(movementXml, "b",
                                      [&](const XMLElement* candidate)
                                      {
                                          const char* candidateName = candidate->Attribute("name");
                                          // The null test keeps the first match, the same element
                                          // that is decoded for the parent bone when its name is
                                          // listed twice.
                                          if (parentXml == nullptr && candidateName != nullptr &&
                                              bone->parentName == candidateName)
                                          {
                                              parentXml = candidate;
                                          }
                                      });
                     }
                     SGMovementBoneData* movementBone =
                         decodeMovementBone(movementBoneXml, parentXml, dataInfo);
                     movement->addMovementBoneData(movementBone);
                     movementBone->release();
                 });
    return movement;
}

// Builds the bone's key frames while a second cursor follows the parent's. With parent durations 5
// and 10 and child frames starting at 0, 3 and 7, the first two children pair with the first
// parent frame (0 to 5) and the third with the second (5 to 15). The cursor never moves back,
// which works because child start times never decrease as long as durations are not negative.
SGMovementBoneData* ArmatureXmlDecoder::decodeMovementBone(const XMLElement* movementBoneXml,
                                                           const XMLElement* parentXml,
                                                           const _DataInfo& dataInfo)
{
    auto* movementBone = new SGMovementBoneData();
    movementBone->init();
    readFloat(movementBoneXml, "sc", movementBone->scale);
    // Checked separately so that a missing attribute leaves the default delay without the shift by
    // one below.
    if (movementBoneXml->Attribute("dl") != nullptr)
    {
        const float delay = floatAttribute(movementBoneXml, "dl", movementBone->delay);
        // Positive delays are lowered by one, so 1 becomes 0 and 1.5 becomes 0.5; zero and
        // negative delays stay as they are.
        movementBone->delay = delay > 0.0f ? delay - 1.0f : delay;
    }
    readString(movementBoneXml, "name", movementBone->name);

    std::vector<const XMLElement*> parentFrames;
    if (parentXml != nullptr)
    {
        forEachChild(parentXml, "f",
                     [&](const XMLElement* frame) { parentFrames.push_back(frame); });
    }
    // Index of the next parent frame to take. parentFrame is the one taken last and covers the
    // times from parentStart up to, but not including, parentStart + parentLength.
    size_t parentIndex = 0;
    // Frame times add up durations read from the file: 64 bits hold any sum a file can make.
    int64_t parentStart = 0;
    int parentLength = 0;
    const XMLElement* parentFrame = nullptr;

    int64_t time = 0;
    forEachChild(movementBoneXml, "f",
                 [&](const XMLElement* frameXml)
                 {
                     // Advance to the parent's key frame that covers this frame's start.
                     while (parentIndex < parentFrames.size() &&
                            !(parentFrame != nullptr && parentStart <= time &&
                              time < parentStart + parentLength))
                     {
                         // Adds the length of the frame being left, so it must come before the new
                         // length is read; on the first pass it adds 0. Once the parent frames run
                         // out the loop ends and the last one serves all later child frames.
                         parentStart += parentLength;
                         parentFrame = parentFrames[parentIndex];
                         readInt(parentFrame, "dr", parentLength, boundFrames);
                         ++parentIndex;
                     }
                     SGFrameData* frame = decodeFrame(frameXml, parentFrame, dataInfo);
                     // The frame's start time, so it is taken before its own duration is added.
                     // Durations 3, 4 and 8 give the IDs 0, 3 and 7.
                     frame->frameID = boundFrames(time);
                     time += frame->duration;
                     // Rewritten after each frame, so it ends as the sum of all durations; a bone
                     // without frames keeps its default.
                     movementBone->duration = static_cast<float>(boundFrames(time));
                     movementBone->addFrameData(frame);
                     frame->release();
                 });

    finishFrames(*movementBone, true, true);
    return movementBone;
}

SGFrameData* ArmatureXmlDecoder::decodeFrame(const XMLElement* frameXml,
                                             const XMLElement* parentFrameXml,
                                             const _DataInfo& dataInfo)
{
    auto* frame = new SGFrameData();
    readString(frameXml, "mov", frame->strMovement);
    readString(frameXml, "evt", frame->strEvent);
    readString(frameXml, "sd", frame->strSound);
    readString(frameXml, "sdE", frame->strSoundEffect);
    // A missing or unreadable value leaves isTween at its default.
    frameXml->QueryBoolAttribute("tweenFrame", &frame->isTween);

    readFramePose(frameXml, dataInfo, *frame);
    readFloat(frameXml, "cX", frame->scaleX);
    readFloat(frameXml, "cY", frame->scaleY);
    readInt(frameXml, "dr", frame->duration, boundFrames);
    readInt(frameXml, "dI", frame->displayIndex, toIntRange);
    readInt(frameXml, "z", frame->zOrder, boundZOrder);
    readFloat(frameXml, "twR", frame->tweenRotate);
    readBlend(frameXml, frame->blendFunc);

    // The flag is raised just when the element exists; otherwise the colour fields keep their
    // defaults and the flag is not touched.
    if (const XMLElement* colorXml = frameXml->FirstChildElement("colorTransform"))
    {
        frame->a = colorChannel(colorXml, "a", "aM");
        frame->r = colorChannel(colorXml, "r", "rM");
        frame->g = colorChannel(colorXml, "g", "gM");
        frame->b = colorChannel(colorXml, "b", "bM");
        frame->isUseColorInfo = true;
    }
    readEasing(frameXml, frame->tweenEasing);

    if (parentFrameXml != nullptr)
    {
        SGBaseData parent;
        // Read again from the XML instead of taken from the parent's decoded frame, which may not
        // exist yet or may already be relative to its own parent. Position and skews are filled
        // in; the other fields of this temporary keep their defaults.
        readFramePose(parentFrameXml, dataInfo, parent);
        // Needs the frame's own pose in the same y-up, radian form as the parent's, so it must
        // follow readFramePose above.
        SGTransformHelper::makeRelativeToParent(*frame, parent);
    }
    return frame;
}

SGTextureData* ArmatureXmlDecoder::decodeTexture(const XMLElement* textureXml,
                                                 const _DataInfo& dataInfo)
{
    auto* texture = new SGTextureData();
    texture->init();
    readString(textureXml, "name", texture->name);

    const bool isEngine = usesEngineCoordinates(dataInfo);
    const float pivotX = floatAttribute(textureXml, isEngine ? "engine2d_pX" : "pX");
    const float pivotY = floatAttribute(textureXml, isEngine ? "engine2d_pY" : "pY");
    const float width = floatAttribute(textureXml, "width");
    const float height = floatAttribute(textureXml, "height");
    // The anchor is a fraction of the size: without a size it stays in the middle.
    if (width > 0.0f)
    {
        texture->pivotX = pivotX / width;
    }
    if (height > 0.0f)
    {
        // Flips the pivot from y-down to y-up: a pivot of 10 in a height of 40 gives 0.75. A
        // missing pivot reads as 0 and so gives 1 here, but 0 for pivotX.
        texture->pivotY = (height - pivotY) / height;
    }

    forEachChild(textureXml, "con",
                 [&](const XMLElement* contourXml)
                 {
                     SGContourData* contour = decodeContour(contourXml);
                     texture->addContourData(contour);
                     contour->release();
                 });
    return texture;
}

// Keeps the vertices in file order with y turned upwards, so (3, 4) becomes (3, -4). A missing
// coordinate counts as 0.
SGContourData* ArmatureXmlDecoder::decodeContour(const XMLElement* contourXml)
{
    auto* contour = new SGContourData();
    contour->init();
    forEachChild(contourXml, "con_vt",
                 [&](const XMLElement* vertexXml) {
                     contour->addVertex(
                         SGPoint(floatAttribute(vertexXml, "x"), -floatAttribute(vertexXml, "y")));
                 });
    return contour;
}

} // namespace engine2d::extension
