#pragma once

#include <cstddef>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;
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

// The CSB armature format: the JSON format's document in the CSB container. Records are
// walked member by member in file order; armatures, displays, colours and vertices are read by
// member position, and a positional record with too few members is dropped. Every scalar comes
// from its text. Each decoder returns a new object with one reference (null for a dropped
// record). Any thread.
class ArmatureCsbDecoder
{
public:
    // Decodes the file into the records and sprite-sheet names of dataInfo; a buffer that is no
    // CSB file, or whose root is not an object, adds nothing. The buffer must be writable.
    static void decodeDocument(unsigned char* bytes, size_t size, _DataInfo& dataInfo);

    static SGArmatureData* decodeArmature(const CSBLoader& loader, const CSBNode& node,
                                          _DataInfo& dataInfo);
    static SGBoneData* decodeBone(const CSBLoader& loader, const CSBNode& node,
                                  const _DataInfo& dataInfo);
    static SGDisplayData* decodeBoneDisplay(const CSBLoader& loader, const CSBNode& node,
                                            const _DataInfo& dataInfo);
    static SGAnimationData* decodeAnimation(const CSBLoader& loader, const CSBNode& node,
                                            const _DataInfo& dataInfo);
    static SGMovementData* decodeMovement(const CSBLoader& loader, const CSBNode& node,
                                          const _DataInfo& dataInfo);
    static SGMovementBoneData* decodeMovementBone(const CSBLoader& loader, const CSBNode& node,
                                                  const _DataInfo& dataInfo);
    static SGFrameData* decodeFrame(const CSBLoader& loader, const CSBNode& node,
                                    const _DataInfo& dataInfo);
    static SGTextureData* decodeTexture(const CSBLoader& loader, const CSBNode& node);
    static SGContourData* decodeContour(const CSBLoader& loader, const CSBNode& node);
    static void decodeBaseData(SGBaseData& target, const CSBLoader& loader, const CSBNode& node,
                               const _DataInfo& dataInfo);
};

} // namespace engine2d::extension
