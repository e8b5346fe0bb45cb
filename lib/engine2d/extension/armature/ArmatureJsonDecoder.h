#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace engine2d::extension
{

class SGAnimationData;
class SGArmatureData;
class SGBaseData;
class SGBoneData;
class SGContourData;
class SGDisplayData;
class SGFrameData;
class SGMovementBoneData;
class SGMovementData;
class SGTextureData;
struct _DataInfo;

// The JSON armature format (".json", ".ExportJson"): armature, animation and texture records
// and the sprite sheets the armature uses. Positions are scaled by the file's content scale;
// the last armature record's version governs the records decoded after it. Each decoder
// returns a new object with one reference. Any thread.
class ArmatureJsonDecoder
{
public:
    // Decodes the document into the records and sprite-sheet names of dataInfo; a text that
    // does not parse adds nothing.
    static void decodeDocument(const char* text, size_t length, _DataInfo& dataInfo);

    static SGArmatureData* decodeArmature(const rapidjson::Value& json, _DataInfo& dataInfo);
    static SGBoneData* decodeBone(const rapidjson::Value& json, const _DataInfo& dataInfo);
    static SGDisplayData* decodeBoneDisplay(const rapidjson::Value& json,
                                            const _DataInfo& dataInfo);
    static SGAnimationData* decodeAnimation(const rapidjson::Value& json,
                                            const _DataInfo& dataInfo);
    static SGMovementData* decodeMovement(const rapidjson::Value& json, const _DataInfo& dataInfo);
    static SGMovementBoneData* decodeMovementBone(const rapidjson::Value& json,
                                                  const _DataInfo& dataInfo);
    static SGFrameData* decodeFrame(const rapidjson::Value& json, const _DataInfo& dataInfo);
    static SGTextureData* decodeTexture(const rapidjson::Value& json);
    static SGContourData* decodeContour(const rapidjson::Value& json);
    // The transform keys and the colour of a bone or frame record.
    static void decodeBaseData(SGBaseData& node, const rapidjson::Value& json,
                               const _DataInfo& dataInfo);
};

} // namespace engine2d::extension
