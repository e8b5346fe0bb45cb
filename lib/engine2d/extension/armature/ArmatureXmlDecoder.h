#pragma once

#include <cstddef>

namespace tinyxml2
{
class XMLElement;
}

namespace engine2d::extension
{

class SGAnimationData;
class SGArmatureData;
class SGBoneData;
class SGContourData;
class SGDisplayData;
class SGFrameData;
class SGMovementBoneData;
class SGMovementData;
class SGTextureData;
struct _DataInfo;

// The XML armature format: armatures, animations and a texture atlas under one root element.
// Positions are y-down and angles in degrees in the file; the decoders turn them into y-up
// radians. Each decoder returns a new object with one reference. Any thread.
class ArmatureXmlDecoder
{
public:
    // Decodes the document into the records of dataInfo; a text that does not parse, or has no
    // root element, adds nothing.
    static void decodeDocument(const char* text, size_t length, _DataInfo& dataInfo);

    static SGArmatureData* decodeArmature(const tinyxml2::XMLElement* armatureXml);
    static SGBoneData* decodeBone(const tinyxml2::XMLElement* boneXml);
    static SGDisplayData* decodeBoneDisplay(const tinyxml2::XMLElement* displayXml);
    static SGAnimationData* decodeAnimation(const tinyxml2::XMLElement* animationXml,
                                            _DataInfo& dataInfo);
    // armatureData may be null: the movement's bones then have no parents.
    static SGMovementData* decodeMovement(const tinyxml2::XMLElement* movementXml,
                                          const SGArmatureData* armatureData,
                                          const _DataInfo& dataInfo);
    // parentXml is the parent bone's element in the same movement, or null.
    static SGMovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* movementBoneXml,
                                                  const tinyxml2::XMLElement* parentXml,
                                                  const _DataInfo& dataInfo);
    // parentFrameXml is the parent bone's key frame at the same time, or null.
    static SGFrameData* decodeFrame(const tinyxml2::XMLElement* frameXml,
                                    const tinyxml2::XMLElement* parentFrameXml,
                                    const _DataInfo& dataInfo);
    static SGTextureData* decodeTexture(const tinyxml2::XMLElement* textureXml,
                                        const _DataInfo& dataInfo);
    static SGContourData* decodeContour(const tinyxml2::XMLElement* contourXml);
};

} // namespace engine2d::extension
