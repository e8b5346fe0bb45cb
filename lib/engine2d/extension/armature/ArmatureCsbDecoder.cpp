/*
 * Turns a CSB buffer into armature, animation and texture records and hands them to dataInfo,
 * followed by the names from the config file list. decodeDocument walks the root's members, and
 * each record goes down a chain of decoders: armature to bones to displays, animation to movements
 * to movement bones to frames, texture to contours. Two values in dataInfo steer the chain:
 * contentScale multiplies positions, and studioVersion, set by each accepted armature, selects how
 * colours and frames are read. Both take effect in file order, so a record is decoded with
 * whatever the members before it have left there. A parent adds each child and then releases the
 * reference the child's decoder returned.
 */
#include "extension/armature/ArmatureCsbDecoder.h"

#include "core/log/SGLog.h"
#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/armature_decoding.h"
#include "extension/editor_format/CSBLoader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace engine2d::extension
{

namespace
{

// Positions of the members of positional records.
constexpr unsigned int kArmatureVersion = 1;
// Position 0 holds the "__type" member, so the fields that are read start at 1.
constexpr unsigned int kArmatureName = 2;
// The highest position an armature needs: a record must have at least four members to be decoded.
constexpr unsigned int kArmatureBones = 3;
// A display record is read as name, type and skins. Of the three, only the type is also checked by
// its member name.
constexpr unsigned int kDisplayName = 0;
constexpr unsigned int kDisplayType = 1;
constexpr unsigned int kDisplaySkins = 2;
// An exact count: a colour with three or five members is not read at all.
constexpr unsigned int kColorChannels = 4;
// A minimum: values after the first two of a vertex are ignored.
constexpr unsigned int kVertexMembers = 2;

bool is(const char* key, const char* name)
{
    return std::strcmp(key, name) == 0;
}

// Lets a decoder that reads by position confirm that the expected member really stands there.
bool isNamed(const CSBLoader& loader, const CSBNode& node, const char* name)
{
    return is(node.getName(loader), name);
}

// Numbers are texts; one that does not parse reads as 0, and one that does not fit a float
// ("1e309", "nan") leaves the field at its default, as the JSON reader does.
float floatOf(const CSBLoader& loader, const CSBNode& node, float fallback = 0.0f)
{
    // strtod stops at the first character that cannot belong to a number, so "1.5px" reads as 1.5.
    // The fallback is for values that are out of range or not finite; a text without a number
    // gives 0, not the fallback.
    return finiteFloatOr(std::strtod(node.getValue(loader), nullptr), fallback);
}

// An integer text that does not fit an int is held at the nearest end of its range.
int intOf(const CSBLoader& loader, const CSBNode& node)
{
    // Base 10 is fixed, so "010" is 10 and not octal, and "3.7" reads as 3. On overflow strtoll
    // returns the nearest long long limit, which the clamp below can still handle.
    const long long value = std::strtoll(node.getValue(loader), nullptr, 10);
    // The clamp comes before the cast, as narrowing first would change the value: "3000000000"
    // becomes 2147483647 and not a negative number.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Booleans are true only for the text "1".
bool boolOf(const CSBLoader& loader, const CSBNode& node)
{
    // The whole text is compared, so "true", "1.0" and "01" all read as false.
    return std::strcmp(node.getValue(loader), "1") == 0;
}

// Reads a, r, g and b by position from an object of exactly four members.
void readColor(const CSBLoader& loader, const CSBNode& color, SGBaseData& target)
{
    const CSBChildren channels(loader, color);
    // Member names are not looked at, so type and count are the only checks on the shape. When
    // they fail, the target keeps the colour it had.
    if (color.getType(loader) != CSBNode::kObject || channels.size() != kColorChannels)
    {
        return;
    }
    target.a = clampColor(intOf(loader, channels[0]));
    target.r = clampColor(intOf(loader, channels[1]));
    target.g = clampColor(intOf(loader, channels[2]));
    target.b = clampColor(intOf(loader, channels[3]));
}

} // namespace

// The root's members are walked twice, first for the scale and the records, then for the config
// file names. A container that does not parse sets hasFailed; a root of another type is logged and
// leaves that flag untouched.
void ArmatureCsbDecoder::decodeDocument(unsigned char* bytes, size_t size, _DataInfo& dataInfo)
{
    // Nodes and their texts are reached through this loader, so it has to outlive the decoding.
    // Names are copied into strings, so the finished records do not need it.
    CSBLoader loader;
    if (!loader.parse(bytes, size))
    {
        // An empty file could not be read, which its reader has logged.
        if (size > 0)
        {
            SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(),
                             "damaged binary container: " + loader.getFailure());
        }
        // Set for an empty buffer too, although nothing is logged for one here.
        dataInfo.hasFailed = true;
        return;
    }
    const CSBNode& root = *loader.getRootNode();
    if (root.getType(loader) != CSBNode::kObject)
    {
        SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(), "the root is no object");
        return;
    }
    // dataInfo may already hold records, so the check for an empty document compares against this
    // count rather than against zero.
    const size_t recordsBefore = dataInfo.records.size();
    size_t armaturesLeftOut = 0;
    // Start from 1, so that a file without "content_scale" does not take over a scale left in
    // dataInfo.
    dataInfo.contentScale = 1.0f;
    // Records reach the manager in the order of the root's members, and the content scale
    // applies to the records after it.
    for (const CSBNode& member : CSBChildren(loader, root))
    {
        const char* key = member.getName(loader);
        if (is(key, "content_scale"))
        {
            // With "0.5" here, a bone at x "40" in a later list ends at 20, while one in an
            // earlier list stays at 40. A value that is not finite keeps the current scale.
            dataInfo.contentScale = floatOf(loader, member, dataInfo.contentScale);
        }
        else if (is(key, "armature_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                // Null means the record was too short. Such a record also leaves studioVersion as
                // the previous armature set it.
                if (SGArmatureData* armature = decodeArmature(loader, record, dataInfo))
                {
                    // There is no release here, unlike for the children further down: the
                    // reference from the decoder goes along with the record.
                    dataInfo.addRecord(_DataInfo::RecordKind::kArmature, armature->name, armature);
                }
                else
                {
                    // Counted instead of logged one by one, so that a damaged file gives a single
                    // line after the walk.
                    ++armaturesLeftOut;
                }
            }
        }
        else if (is(key, "animation_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                // Frames are read according to the studioVersion of the last armature decoded so
                // far. An animation list placed before the armature list is therefore read with
                // the value dataInfo held earlier.
                SGAnimationData* animation = decodeAnimation(loader, record, dataInfo);
                dataInfo.addRecord(_DataInfo::RecordKind::kAnimation, animation->name, animation);
            }
        }
        else if (is(key, "texture_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                // Textures get no dataInfo: neither the content scale nor the version affects
                // their size, pivot or contours.
                SGTextureData* texture = decodeTexture(loader, record);
                dataInfo.addRecord(_DataInfo::RecordKind::kTexture, texture->name, texture);
            }
        }
    }
    // Tested first, so a file whose armatures were all left out is reported for that and not as
    // holding no record.
    if (armaturesLeftOut > 0)
    {
        SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(),
                         std::to_string(armaturesLeftOut) +
                             " armature records lack the members [__type, version, name, "
                             "bone_data] at the first four positions; they are left out");
    }
    else if (dataInfo.records.size() == recordsBefore)
    {
        SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(),
                         "it holds no record: \"armature_data\", \"animation_data\" and "
                         "\"texture_data\" are missing or empty");
    }
    // A second pass, so the names are queued after all records wherever the member stands in the
    // file.
    for (const CSBNode& member : CSBChildren(loader, root))
    {
        const char* key = member.getName(loader);
        if (!is(key, "config_file_path"))
        {
            continue;
        }
        for (const CSBNode& path : CSBChildren(loader, member))
        {
            // Names are appended in file order, and a repeated name is queued again.
            dataInfo.configFileQueue.push_back(stripExtension(path.getValue(loader)));
        }
    }
}

// Reads by position and does not compare member names, so the order of the first four members is
// part of the format.
SGArmatureData* ArmatureCsbDecoder::decodeArmature(const CSBLoader& loader, const CSBNode& node,
                                                   _DataInfo& dataInfo)
{
    const CSBChildren members(loader, node);
    // Three members give 3 <= 3 and the record is dropped; four are just enough. Checking here
    // keeps the indexing below within the list.
    if (members.size() <= kArmatureBones)
    {
        return nullptr;
    }
    auto* armature = new SGArmatureData();
    armature->init();
    armature->name = members[kArmatureName].getValue(loader);
    armature->dataVersion = floatOf(loader, members[kArmatureVersion], armature->dataVersion);
    // Must be set before the bones are decoded, because decodeBaseData uses it to find their
    // colour. It also stays in force for the animations that follow.
    dataInfo.studioVersion = armature->dataVersion;
    for (const CSBNode& record : CSBChildren(loader, members[kArmatureBones]))
    {
        SGBoneData* bone = decodeBone(loader, record, dataInfo);
        armature->addBoneData(bone);
        // Drops the reference that decodeBone returned; without this the bone would outlive its
        // armature.
        bone->release();
    }
    return armature;
}

// Goes over the members twice: decodeBaseData takes the transform and colour, then the loop here
// takes the names and displays. Keys that neither knows are ignored.
SGBoneData* ArmatureCsbDecoder::decodeBone(const CSBLoader& loader, const CSBNode& node,
                                           const _DataInfo& dataInfo)
{
    auto* bone = new SGBoneData();
    bone->init();
    decodeBaseData(*bone, loader, node, dataInfo);
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "name"))
        {
            bone->name = member.getValue(loader);
        }
        else if (is(key, "parent"))
        {
            bone->parentName = member.getValue(loader);
        }
        else if (is(key, "display_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                // A dropped display leaves no placeholder, so the bone can end up with fewer
                // displays than the file lists.
                if (SGDisplayData* display = decodeBoneDisplay(loader, record, dataInfo))
                {
                    bone->addDisplayData(display);
                    display->release();
                }
            }
        }
    }
    return bone;
}

// The type at position 1 decides which class is created. The name comes from position 0 for
// sprites and armatures, whereas a particle is named by its "plist" member.
SGDisplayData* ArmatureCsbDecoder::decodeBoneDisplay(const CSBLoader& loader, const CSBNode& node,
                                                     const _DataInfo& dataInfo)
{
    const CSBChildren members(loader, node);
    // The size is tested first, because the name check indexes position 1. A record with something
    // else in that place is dropped, since its type cannot be known.
    if (members.size() <= kDisplayType || !isNamed(loader, members[kDisplayType], "displayType"))
    {
        return nullptr;
    }
    const int type = intOf(loader, members[kDisplayType]);
    switch (type)
    {
    case DISPLAY_SPRITE:
    {
        auto* display = new SGSpriteDisplayData();
        display->displayName = members[kDisplayName].getValue(loader);
        // The skin is optional: without one the display is still returned, and skinData keeps the
        // values it was constructed with.
        if (members.size() <= kDisplaySkins)
        {
            return display;
        }
        const CSBChildren skins(loader, members[kDisplaySkins]);
        if (skins.size() == 0)
        {
            return display;
        }
        SGBaseData& skin = display->skinData;
        // Just the first skin is used; further entries of the list are ignored. Inside it the
        // members are matched by name, so their order is free.
        for (const CSBNode& member : CSBChildren(loader, skins[0]))
        {
            const char* key = member.getName(loader);
            if (is(key, "x"))
            {
                // Offsets follow the content scale, while the scale factors and skews below are
                // stored as they are: x "10" at a content scale of 2 gives 20.
                skin.x = floatOf(loader, member, skin.x) * dataInfo.contentScale;
            }
            else if (is(key, "y"))
            {
                skin.y = floatOf(loader, member, skin.y) * dataInfo.contentScale;
            }
            else if (is(key, "cX"))
            {
                skin.scaleX = floatOf(loader, member, skin.scaleX);
            }
            else if (is(key, "cY"))
            {
                skin.scaleY = floatOf(loader, member, skin.scaleY);
            }
            else if (is(key, "kX"))
            {
                skin.skewX = floatOf(loader, member, skin.skewX);
            }
            else if (is(key, "kY"))
            {
                skin.skewY = floatOf(loader, member, skin.skewY);
            }
        }
        return display;
    }
    case DISPLAY_ARMATURE:
    {
        auto* display = new SGArmatureDisplayData();
        display->displayName = members[kDisplayName].getValue(loader);
        return display;
    }
    case DISPLAY_PARTICLE:
    {
        auto* display = new SGParticleDisplayData();
        // The path is searched by name because its position is not fixed here. Without a "plist"
        // member the display is returned with its default name.
        for (const CSBNode& member : members)
        {
            const char* key = member.getName(loader);
            if (is(key, "plist"))
            {
                // The two parts are joined without a separator, so the base path has to bring its
                // own: "fx/" and "smoke.plist" give "fx/smoke.plist".
                display->displayName = dataInfo.baseFilePath + member.getValue(loader);
            }
        }
        return display;
    }
    default:
    {
        // An unknown type is kept and not dropped. The sprite class merely carries the number, so
        // displayType, and not the class, tells what the record was; its name and skin are not
        // read.
        auto* display = new SGSpriteDisplayData();
        display->displayType = type;
        return display;
    }
    }
}

// Passes dataInfo down unchanged, as the frames at the bottom of the chain need its scale and
// version.
SGAnimationData* ArmatureCsbDecoder::decodeAnimation(const CSBLoader& loader, const CSBNode& node,
                                                     const _DataInfo& dataInfo)
{
    auto* animation = new SGAnimationData();
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "name"))
        {
            animation->name = member.getValue(loader);
        }
        else if (is(key, "mov_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                SGMovementData* movement = decodeMovement(loader, record, dataInfo);
                animation->addMovement(movement);
                movement->release();
            }
        }
    }
    return animation;
}

// Members may come in any order, and one that is absent leaves the value the constructor gave. If
// a key is repeated, the later value replaces the earlier one.
SGMovementData* ArmatureCsbDecoder::decodeMovement(const CSBLoader& loader, const CSBNode& node,
                                                   const _DataInfo& dataInfo)
{
    auto* movement = new SGMovementData();
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "name"))
        {
            movement->name = member.getValue(loader);
        }
        else if (is(key, "lp"))
        {
            movement->loop = boolOf(loader, member);
        }
        else if (is(key, "drTW"))
        {
            // intOf has already brought the number into int range, so boundFrames receives a valid
            // int even for an oversized text.
            movement->durationTween = boundFrames(intOf(loader, member));
        }
        else if (is(key, "to"))
        {
            movement->durationTo = boundFrames(intOf(loader, member));
        }
        else if (is(key, "dr"))
        {
            movement->duration = boundFrames(intOf(loader, member));
        }
        else if (is(key, "twE"))
        {
            // Read as a whole number, so a fraction is cut off.
            movement->tweenEasing = intOf(loader, member);
        }
        else if (is(key, "sc"))
        {
            // Taken whether or not the record has a "dr" member, while the JSON decoder reads the
            // scale only beside one.
            movement->scale = floatOf(loader, member, movement->scale);
        }
        else if (is(key, "mov_bone_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                SGMovementBoneData* movementBone = decodeMovementBone(loader, record, dataInfo);
                movement->addMovementBoneData(movementBone);
                movementBone->release();
            }
        }
    }
    return movement;
}

SGMovementBoneData* ArmatureCsbDecoder::decodeMovementBone(const CSBLoader& loader,
                                                           const CSBNode& node,
                                                           const _DataInfo& dataInfo)
{
    auto* movementBone = new SGMovementBoneData();
    movementBone->init();
    // Files below this version give a frame its duration and no index. decodeFrame makes the same
    // comparison when it picks the member to read, so the two must stay in step.
    const bool hasRunningIndices = dataInfo.studioVersion < kVersionFrameIndices;
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "name"))
        {
            movementBone->name = member.getValue(loader);
        }
        else if (is(key, "dl"))
        {
            movementBone->delay = floatOf(loader, member, movementBone->delay);
        }
        else if (is(key, "frame_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                // The new frame is passed straight on and not released here, unlike the other
                // children.
                appendFrame(*movementBone, decodeFrame(loader, record, dataInfo),
                            hasRunningIndices);
            }
        }
    }
    // Runs once, after the last frame has been appended, because it works on the whole list. It is
    // also called when the record had no frames.
    finishFrames(*movementBone, dataInfo.studioVersion < kVersionContinuousSkews,
                 hasRunningIndices);
    return movementBone;
}

// Fields shared with bones come from decodeBaseData; the loop adds what belongs to a frame. The
// studio version decides whether the frame's place in time is read from "dr" or from "fi".
SGFrameData* ArmatureCsbDecoder::decodeFrame(const CSBLoader& loader, const CSBNode& node,
                                             const _DataInfo& dataInfo)
{
    auto* frame = new SGFrameData();
    decodeBaseData(*frame, loader, node, dataInfo);
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "twE"))
        {
            frame->tweenEasing = intOf(loader, member);
        }
        else if (is(key, "dI"))
        {
            frame->displayIndex = intOf(loader, member);
        }
        else if (is(key, "bd_src"))
        {
            // The cast turns a negative number into a large unsigned one: "-1" becomes 4294967295.
            frame->blendFunc.src = static_cast<unsigned int>(intOf(loader, member));
        }
        else if (is(key, "bd_dst"))
        {
            frame->blendFunc.dst = static_cast<unsigned int>(intOf(loader, member));
        }
        else if (is(key, "tweenFrame"))
        {
            frame->isTween = boolOf(loader, member);
        }
        else if (is(key, "evt"))
        {
            frame->strEvent = member.getValue(loader);
        }
        else if (is(key, "dr") && dataInfo.studioVersion < kVersionFrameIndices)
        {
            // A newer file may still carry "dr", but it is skipped there and the duration keeps
            // its default. In the same way "fi" is skipped in an older file.
            frame->duration = boundFrames(intOf(loader, member));
        }
        else if (is(key, "fi") && dataInfo.studioVersion >= kVersionFrameIndices)
        {
            frame->frameID = boundFrames(intOf(loader, member));
        }
        else if (is(key, "twEP"))
        {
            const CSBChildren elements(loader, member);
            // An empty list leaves the frame's easing parameters as they were instead of setting a
            // count of zero.
            if (elements.size() == 0)
            {
                continue;
            }
            std::vector<float> params;
            for (const CSBNode& element : elements)
            {
                // An unusable number is stored as 0 and not skipped, since the parameters count by
                // position: "0.5", "nan", "1" gives 0.5, 0, 1.
                params.push_back(floatOf(loader, element));
            }
            // The count travels with the parameters, so copies of the frame keep them.
            frame->setEasingParams(params.data(), static_cast<int>(params.size()));
        }
    }
    return frame;
}

// Width, height and pivot are stored as the file gives them, without the content scale that bones
// and frames get.
SGTextureData* ArmatureCsbDecoder::decodeTexture(const CSBLoader& loader, const CSBNode& node)
{
    auto* texture = new SGTextureData();
    texture->init();
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (is(key, "name"))
        {
            texture->name = member.getValue(loader);
        }
        else if (is(key, "width"))
        {
            texture->width = floatOf(loader, member, texture->width);
        }
        else if (is(key, "height"))
        {
            texture->height = floatOf(loader, member, texture->height);
        }
        else if (is(key, "pX"))
        {
            texture->pivotX = floatOf(loader, member, texture->pivotX);
        }
        else if (is(key, "pY"))
        {
            texture->pivotY = floatOf(loader, member, texture->pivotY);
        }
        else if (is(key, "contour_data"))
        {
            for (const CSBNode& record : CSBChildren(loader, member))
            {
                SGContourData* contour = decodeContour(loader, record);
                texture->addContourData(contour);
                contour->release();
            }
        }
    }
    return texture;
}

// Looks for the first "vertex" member and fills the contour from its list, last entry first.
// Without that member the contour is returned empty.
SGContourData* ArmatureCsbDecoder::decodeContour(const CSBLoader& loader, const CSBNode& node)
{
    auto* contour = new SGContourData();
    contour->init();
    for (const CSBNode& member : CSBChildren(loader, node))
    {
        const char* key = member.getName(loader);
        if (!is(key, "vertex"))
        {
            continue;
        }
        // The file lists the vertices in the opposite order.
        const CSBChildren vertices(loader, member);
        // The index is compared before it is lowered, so three vertices are visited as 2, 1, 0 and
        // an empty list is not entered. A test for i >= 0 would never end with an unsigned index.
        for (unsigned int i = vertices.size(); i-- > 0;)
        {
            const CSBChildren values(loader, vertices[i]);
            if (values.size() < kVertexMembers)
            {
                // A vertex without both coordinates is left out, and the rest keep their order.
                continue;
            }
            contour->addVertex(SGPoint(floatOf(loader, values[0]), floatOf(loader, values[1])));
        }
        // A second "vertex" member would otherwise add its points to the same contour.
        break;
    }
    return contour;
}

// Changes just the fields whose members are present, so the caller has to pass a target that
// already holds its defaults. Bones and frames share it.
void ArmatureCsbDecoder::decodeBaseData(SGBaseData& target, const CSBLoader& loader,
                                        const CSBNode& node, const _DataInfo& dataInfo)
{
    // Kept in a variable because the older colour form is looked up by position after the loop.
    const CSBChildren members(loader, node);
    for (const CSBNode& member : members)
    {
        const char* key = member.getName(loader);
        if (is(key, "x"))
        {
            // A bone at x "15" with a content scale of 2 is stored at 30. Skews and scale factors
            // below are not multiplied.
            target.x = floatOf(loader, member, target.x) * dataInfo.contentScale;
        }
        else if (is(key, "y"))
        {
            target.y = floatOf(loader, member, target.y) * dataInfo.contentScale;
        }
        else if (is(key, "z"))
        {
            target.zOrder = boundZOrder(intOf(loader, member));
        }
        else if (is(key, "kX"))
        {
            target.skewX = floatOf(loader, member, target.skewX);
        }
        else if (is(key, "kY"))
        {
            target.skewY = floatOf(loader, member, target.skewY);
        }
        else if (is(key, "cX"))
        {
            target.scaleX = floatOf(loader, member, target.scaleX);
        }
        else if (is(key, "cY"))
        {
            target.scaleY = floatOf(loader, member, target.scaleY);
        }
        else if (is(key, "color") && dataInfo.studioVersion >= kVersionColorMember)
        {
            // The flag follows the member's presence, whatever its shape.
            readColor(loader, member, target);
            // Set even if readColor rejected the shape; the target then keeps its previous
            // channels with the flag on.
            target.isUseColorInfo = true;
        }
    }
    // Older files keep the colour as the record's first member.
    if (dataInfo.studioVersion < kVersionColorMember && members.size() > 0 &&
        CSBChildren(loader, members[0]).size() > 0)
    {
        // Having children is what marks the first member as a colour here; its name is not
        // checked. As above, the flag is set even if the count is not four.
        readColor(loader, members[0], target);
        target.isUseColorInfo = true;
    }
}

} // namespace engine2d::extension
