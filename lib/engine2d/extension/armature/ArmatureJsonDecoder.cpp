/*
 * Builds armature, animation and texture records from JSON text and passes them to dataInfo, then
 * queues the sheet names. Fields are looked up by key with a default for a missing one, so the
 * order of the members in the text hardly matters; the order of the calls in decodeDocument does.
 * The content scale is read before the records that are multiplied by it, and armatures come
 * before animations because each armature sets the studioVersion by which frames are read. Nested
 * decoders return a new object with one reference, which the parent adds and then releases.
 */
#include "extension/armature/ArmatureJsonDecoder.h"

#include "core/log/SGLog.h"
#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/armature_decoding.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_file.h"

#include <string>
#include <vector>

namespace engine2d::extension
{

namespace
{

// Stateless, and the loader thread's own: the main thread's purge of the shared helper
// cannot pull it away.
const JsonHelper json{};

// Calls visit with each element of the array root[key], in order.
template <typename Visit>
void forEachElement(const rapidjson::Value& root, const char* key, Visit visit)
{
    // The default count of 0 means that a missing list visits nothing.
    const int count = json.getArrayCount(root, key, 0);
    for (int i = 0; i < count; ++i)
    {
        // Elements are passed on without a type check, so one that is no object still becomes a
        // record with default values.
        visit(json.getSubDictAt(root, key, i));
    }
}

// Leaves the target alone when there is no text. The null default keeps a missing member apart
// from an empty string, and a null must not be assigned to a std::string.
void readString(const rapidjson::Value& root, const char* key, std::string& target)
{
    if (const char* text = json.getStringValue(root, key, nullptr))
    {
        target = text;
    }
}

// Why the document's records load nothing, or load as empty records: a root that is no
// object, record lists missing, empty or of another type, elements that are no objects.
// Empty when every record is an object and there is one at least.
std::string describeRecordFaults(const rapidjson::Value& document)
{
    // Has to come first: FindMember may be called only on an object.
    if (!document.IsObject())
    {
        return "the root is no object";
    }
    // Both counters run over all three lists together, so the message speaks of the document and
    // not of one list.
    size_t objects = 0;
    size_t others = 0;
    for (const char* key : {"armature_data", "animation_data", "texture_data"})
    {
        const auto list = document.FindMember(key);
        // The end test must precede the access, as the iterator of a missing key cannot be
        // dereferenced. A list of another type is passed over and counts as missing.
        if (list == document.MemberEnd() || !list->value.IsArray())
        {
            continue;
        }
        for (const rapidjson::Value& record : list->value.GetArray())
        {
            // The conditional yields one of the two counters itself, not a copy, so the increment
            // changes that counter.
            ++(record.IsObject() ? objects : others);
        }
    }
    if (objects + others == 0)
    {
        return "it holds no record: \"armature_data\", \"animation_data\" and "
               "\"texture_data\" are missing, empty or no arrays";
    }
    if (others > 0)
    {
        // With five objects and two numbers in the lists, the text starts "2 of its 7 records".
        return std::to_string(others) + " of its " + std::to_string(objects + others) +
               " records are no objects and load as empty records";
    }
    return "";
}

} // namespace

// Reads the parts in a fixed order: scale, armatures, animations, textures, sheet names. Text that
// is empty or does not parse sets hasFailed and adds nothing.
void ArmatureJsonDecoder::decodeDocument(const char* text, size_t length, _DataInfo& dataInfo)
{
    // An empty text is a file that could not be read, which its reader has logged.
    rapidjson::Document document;
    // The length is tested first, so an empty text is not given to the parser.
    if (length == 0 ||
        !parseJsonText(kArmatureReaderName, dataInfo.getSourceName(), text, length, document))
    {
        dataInfo.hasFailed = true;
        return;
    }
    const std::string recordFaults = describeRecordFaults(document);
    if (!recordFaults.empty())
    {
        // A fault is logged but does not stop the decoding, so good records next to a faulty one
        // still load.
        SGLogLoadFailure(kArmatureReaderName, dataInfo.getSourceName(), recordFaults);
    }
    // Read ahead of the lists, so it applies to the whole document wherever the member stands: at
    // 0.5 a bone at x 40 is stored at 20. The CSB decoder applies it only to the records after it.
    dataInfo.contentScale = json.getFloatValue(document, "content_scale", 1.0f);

    // Armatures go first, because decodeArmature sets the studioVersion that the animations below
    // depend on. With several armatures, the last one's version counts for all animations.
    forEachElement(document, "armature_data",
                   [&](const rapidjson::Value& record)
                   {
                       SGArmatureData* armature = decodeArmature(record, dataInfo);
                       // The record takes the reference along, so there is no release here as
                       // there is for nested objects.
                       dataInfo.addRecord(_DataInfo::RecordKind::kArmature, armature->name,
                                          armature);
                   });
    forEachElement(document, "animation_data",
                   [&](const rapidjson::Value& record)
                   {
                       SGAnimationData* animation = decodeAnimation(record, dataInfo);
                       dataInfo.addRecord(_DataInfo::RecordKind::kAnimation, animation->name,
                                          animation);
                   });
    forEachElement(document, "texture_data",
                   [&](const rapidjson::Value& record)
                   {
                       // Takes no dataInfo, as neither the scale nor the version plays a part in a
                       // texture.
                       SGTextureData* texture = decodeTexture(record);
                       dataInfo.addRecord(_DataInfo::RecordKind::kTexture, texture->name, texture);
                   });

    const int sheetCount = json.getArrayCount(document, "config_file_path", 0);
    for (int i = 0; i < sheetCount; ++i)
    {
        const char* path = json.getStringFromArray(document, "config_file_path", i, nullptr);
        // The first entry that gives no text ends the loop, so names after it are not queued.
        if (path == nullptr)
        {
            break;
        }
        dataInfo.configFileQueue.push_back(stripExtension(path));
    }
}

SGArmatureData* ArmatureJsonDecoder::decodeArmature(const rapidjson::Value& record,
                                                    _DataInfo& dataInfo)
{
    auto* armature = new SGArmatureData();
    armature->init();
    readString(record, "name", armature->name);
    // A record without a version is treated as version 0.1, and that value goes into dataInfo as
    // well.
    armature->dataVersion = json.getFloatValue(record, "version", 0.1f);
    // Stored before the bones are read, since decodeBaseData uses it to decide where their colour
    // is.
    dataInfo.studioVersion = armature->dataVersion;
    forEachElement(record, "bone_data",
                   [&](const rapidjson::Value& boneRecord)
                   {
                       SGBoneData* bone = decodeBone(boneRecord, dataInfo);
                       armature->addBoneData(bone);
                       // Gives up the reference from decodeBone, so that the bone does not outlive
                       // the armature that holds it.
                       bone->release();
                   });
    return armature;
}

SGBoneData* ArmatureJsonDecoder::decodeBone(const rapidjson::Value& record,
                                            const _DataInfo& dataInfo)
{
    auto* bone = new SGBoneData();
    bone->init();
    // Fills the transform and colour first; the name, parent and displays that belong only to a
    // bone follow.
    decodeBaseData(*bone, record, dataInfo);
    readString(record, "name", bone->name);
    readString(record, "parent", bone->parentName);
    forEachElement(record, "display_data",
                   [&](const rapidjson::Value& displayRecord)
                   {
                       // Needs no null check, unlike in the CSB decoder: each branch of
                       // decodeBoneDisplay returns an object.
                       SGDisplayData* display = decodeBoneDisplay(displayRecord, dataInfo);
                       bone->addDisplayData(display);
                       display->release();
                   });
    return bone;
}

SGDisplayData* ArmatureJsonDecoder::decodeBoneDisplay(const rapidjson::Value& record,
                                                      const _DataInfo& dataInfo)
{
    // A record without a type is taken as a sprite.
    const int type = json.getIntValue(record, "displayType", DISPLAY_SPRITE);
    switch (type)
    {
    case DISPLAY_PARTICLE:
    {
        auto* display = new SGParticleDisplayData();
        if (const char* plist = json.getStringValue(record, "plist", nullptr))
        {
            // Base path and file name are joined as they are, without adding a separator. A
            // particle without "plist" keeps its default name.
            display->displayName = dataInfo.baseFilePath + plist;
        }
        return display;
    }
    case DISPLAY_ARMATURE:
    {
        auto* display = new SGArmatureDisplayData();
        readString(record, "name", display->displayName);
        return display;
    }
    case DISPLAY_SPRITE:
    {
        auto* display = new SGSpriteDisplayData();
        readString(record, "name", display->displayName);
        const rapidjson::Value& skins = json.getSubDict(record, "skin_data");
        // Guards the access to the first skin, the only one used. Without it, skinData keeps its
        // constructed values and the defaults below do not apply.
        if (json.hasIndex(skins, 0))
        {
            const rapidjson::Value& skin = json.getItemAt(skins, 0);
            SGBaseData& skinData = display->skinData;
            // A missing skin skew is 1, unlike the transform keys' 0; files always write it.
            skinData.x = json.getFloatValue(skin, "x", 0.0f) * dataInfo.contentScale;
            skinData.y = json.getFloatValue(skin, "y", 0.0f) * dataInfo.contentScale;
            skinData.scaleX = json.getFloatValue(skin, "cX", 1.0f);
            skinData.scaleY = json.getFloatValue(skin, "cY", 1.0f);
            skinData.skewX = json.getFloatValue(skin, "kX", 1.0f);
            skinData.skewY = json.getFloatValue(skin, "kY", 1.0f);
        }
        return display;
    }
    default:
    {
        // Keeps an unknown type number in a sprite object instead of dropping the record, so
        // displayType has to be checked before the display is treated as a sprite. Name and skin
        // stay at their defaults.
        auto* display = new SGSpriteDisplayData();
        display->displayType = type;
        return display;
    }
    }
}

SGAnimationData* ArmatureJsonDecoder::decodeAnimation(const rapidjson::Value& record,
                                                      const _DataInfo& dataInfo)
{
    auto* animation = new SGAnimationData();
    readString(record, "name", animation->name);
    forEachElement(record, "mov_data",
                   [&](const rapidjson::Value& movementRecord)
                   {
                       SGMovementData* movement = decodeMovement(movementRecord, dataInfo);
                       animation->addMovement(movement);
                       movement->release();
                   });
    return animation;
}

// Each field is assigned, so a missing member gives the default written here and not the one from
// the constructor.
SGMovementData* ArmatureJsonDecoder::decodeMovement(const rapidjson::Value& record,
                                                    const _DataInfo& dataInfo)
{
    auto* movement = new SGMovementData();
    readString(record, "name", movement->name);
    movement->duration = boundFrames(json.getIntValue(record, "dr", 0));
    movement->durationTo = boundFrames(json.getIntValue(record, "to", 0));
    movement->durationTween = boundFrames(json.getIntValue(record, "drTW", 0));
    // A movement loops unless the file says otherwise.
    movement->loop = json.getBoolValue(record, "lp", true);
    // The scale is only read beside a duration.
    movement->scale = json.hasMember(record, "dr") ? json.getFloatValue(record, "sc", 1.0f) : 1.0f;
    movement->tweenEasing = json.getIntValue(record, "twE", 0);
    forEachElement(record, "mov_bone_data",
                   [&](const rapidjson::Value& boneRecord)
                   {
                       SGMovementBoneData* movementBone = decodeMovementBone(boneRecord, dataInfo);
                       movement->addMovementBoneData(movementBone);
                       movementBone->release();
                   });
    return movement;
}

// Collects the frames of one bone in file order, then lets finishFrames work on the complete list.
SGMovementBoneData* ArmatureJsonDecoder::decodeMovementBone(const rapidjson::Value& record,
                                                            const _DataInfo& dataInfo)
{
    auto* movementBone = new SGMovementBoneData();
    movementBone->init();
    movementBone->delay = json.getFloatValue(record, "dl", 0.0f);
    readString(record, "name", movementBone->name);
    // In these older files a frame has a duration but no index of its own. decodeFrame tests the
    // same version to choose between "dr" and "fi", so both tests must change together.
    const bool hasRunningIndices = dataInfo.studioVersion < kVersionFrameIndices;
    forEachElement(
        record, "frame_data",
        [&](const rapidjson::Value& frameRecord)
        { appendFrame(*movementBone, decodeFrame(frameRecord, dataInfo), hasRunningIndices); });
    // Must follow the loop, as it needs all frames in place; it is called for an empty list too.
    finishFrames(*movementBone, dataInfo.studioVersion < kVersionContinuousSkews,
                 hasRunningIndices);
    return movementBone;
}

SGFrameData* ArmatureJsonDecoder::decodeFrame(const rapidjson::Value& record,
                                              const _DataInfo& dataInfo)
{
    auto* frame = new SGFrameData();
    decodeBaseData(*frame, record, dataInfo);
    frame->tweenEasing = json.getIntValue(record, "twE", 0);
    frame->displayIndex = json.getIntValue(record, "dI", 0);
    // The defaults of this factor and the next form the usual blending for colours already
    // multiplied by their alpha.
    frame->blendFunc.src = static_cast<unsigned int>(json.getIntValue(record, "bd_src", kBlendOne));
    frame->blendFunc.dst =
        static_cast<unsigned int>(json.getIntValue(record, "bd_dst", kBlendOneMinusSrcAlpha));
    frame->isTween = json.getBoolValue(record, "tweenFrame", true);
    readString(record, "evt", frame->strEvent);
    if (dataInfo.studioVersion < kVersionFrameIndices)
    {
        // A frame without "dr" lasts one frame, not zero.
        frame->duration = boundFrames(json.getIntValue(record, "dr", 1));
    }
    else
    {
        // Newer files place the frame by its index; a "dr" member is not read in them.
        frame->frameID = boundFrames(json.getIntValue(record, "fi", 0));
    }

    const int paramCount = json.getArrayCount(record, "twEP", 0);
    if (paramCount > 0)
    {
        // Sized in advance, so each parameter keeps its position: an element that gives no number
        // leaves 0 in its own slot and does not shift the later ones.
        std::vector<float> params(static_cast<size_t>(paramCount));
        for (int i = 0; i < paramCount; ++i)
        {
            params[static_cast<size_t>(i)] = json.getFloatFromArray(record, "twEP", i, 0.0f);
        }
        // The count travels with the parameters, so copies of the frame keep them.
        frame->setEasingParams(params.data(), paramCount);
    }
    return frame;
}

SGTextureData* ArmatureJsonDecoder::decodeTexture(const rapidjson::Value& record)
{
    auto* texture = new SGTextureData();
    texture->init();
    readString(record, "name", texture->name);
    // Size and pivot are not multiplied by the content scale.
    texture->width = json.getFloatValue(record, "width", 0.0f);
    texture->height = json.getFloatValue(record, "height", 0.0f);
    texture->pivotX = json.getFloatValue(record, "pX", 0.0f);
    texture->pivotY = json.getFloatValue(record, "pY", 0.0f);
    forEachElement(record, "contour_data",
                   [&](const rapidjson::Value& contourRecord)
                   {
                       SGContourData* contour = decodeContour(contourRecord);
                       texture->addContourData(contour);
                       contour->release();
                   });
    return texture;
}

// Walks the list from the last index down to 0. For a missing or empty list the count of 0 starts
// the index at -1, and the contour stays empty.
SGContourData* ArmatureJsonDecoder::decodeContour(const rapidjson::Value& record)
{
    auto* contour = new SGContourData();
    contour->init();
    // The file lists the vertices in the opposite order.
    for (int i = json.getArrayCount(record, "vertex", 0) - 1; i >= 0; --i)
    {
        const rapidjson::Value& vertex = json.getSubDictAt(record, "vertex", i);
        // A missing coordinate becomes 0, so the vertex is kept, whereas the CSB decoder drops a
        // vertex with fewer than two values.
        contour->addVertex(
            SGPoint(json.getFloatValue(vertex, "x", 0.0f), json.getFloatValue(vertex, "y", 0.0f)));
    }
    return contour;
}

// Overwrites position, order, skew and scale in every case, with 0 or 1 for a missing member. The
// colour fields change only if the record has a colour in the place its version expects.
void ArmatureJsonDecoder::decodeBaseData(SGBaseData& node, const rapidjson::Value& record,
                                         const _DataInfo& dataInfo)
{
    // The scale goes on position alone: x 15 at a content scale of 2 is stored as 30, while skews
    // and scale factors stay as written.
    node.x = json.getFloatValue(record, "x", 0.0f) * dataInfo.contentScale;
    node.y = json.getFloatValue(record, "y", 0.0f) * dataInfo.contentScale;
    node.zOrder = boundZOrder(json.getIntValue(record, "z", 0));
    node.skewX = json.getFloatValue(record, "kX", 0.0f);
    node.skewY = json.getFloatValue(record, "kY", 0.0f);
    node.scaleX = json.getFloatValue(record, "cX", 1.0f);
    node.scaleY = json.getFloatValue(record, "cY", 1.0f);

    // Older files keep the colour as the record's first element, newer ones as "color".
    const rapidjson::Value* color = nullptr;
    if (dataInfo.studioVersion < kVersionColorMember)
    {
        // Checked before the access, so an older record without any element simply has no colour.
        if (json.hasIndex(record, 0))
        {
            color = &json.getItemAt(record, 0);
        }
    }
    else if (json.hasMember(record, "color"))
    {
        color = &json.getSubDict(record, "color");
    }
    // Returning here leaves isUseColorInfo and the four channels as the caller's object had them.
    if (color == nullptr)
    {
        return;
    }
    // A channel that is left out counts as full: a colour with only "r" at 10 gives alpha 255, red
    // 10, green 255 and blue 255.
    node.a = clampColor(json.getIntValue(*color, "a", 255));
    node.r = clampColor(json.getIntValue(*color, "r", 255));
    node.g = clampColor(json.getIntValue(*color, "g", 255));
    node.b = clampColor(json.getIntValue(*color, "b", 255));
    node.isUseColorInfo = true;
}

} // namespace engine2d::extension
