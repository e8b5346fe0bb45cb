/*
 * Fills and queries the containers behind a skeleton: an array of displays per bone, addressed by
 * insertion position, and a dictionary of bones per armature.
 */
#include "extension/armature/SGArmatureData.h"

#include "extension/armature/SGDisplayData.h"

namespace engine2d::extension
{

bool SGBoneData::init()
{
    displayDataList.removeAllObjects();
    return true;
}

void SGBoneData::addDisplayData(SGDisplayData* display)
{
    displayDataList.addObject(display);
}

SGDisplayData* SGBoneData::getDisplayData(unsigned int index) const
{
    return static_cast<SGDisplayData*>(displayDataList.objectAtIndex(index));
}

bool SGArmatureData::init()
{
    return true;
}

void SGArmatureData::addBoneData(SGBoneData* bone)
{
    // The bone must have its name before this call, as that is the key.
    boneDataDic.setObject(bone, bone->name);
}

SGBoneData* SGArmatureData::getBoneData(const std::string& boneName) const
{
    return static_cast<SGBoneData*>(boneDataDic.objectForKey(boneName));
}

} // namespace engine2d::extension
