/*
 * Containers that lead from an animation to its movements by name, from a movement to its bones by
 * name, and from a bone to its key frames by index.
 */
#include "extension/armature/SGMovementData.h"

#include "extension/armature/SGFrameData.h"

namespace engine2d::extension
{

bool SGMovementBoneData::init()
{
    frameList.removeAllObjects();
    return true;
}

void SGMovementBoneData::addFrameData(SGFrameData* frame)
{
    frameList.addObject(frame);
}

SGFrameData* SGMovementBoneData::getFrameData(int index) const
{
    // Tested before the cast, which would turn -1 into a huge unsigned index.
    if (index < 0)
    {
        return nullptr;
    }
    return static_cast<SGFrameData*>(frameList.objectAtIndex(static_cast<unsigned int>(index)));
}

void SGMovementData::addMovementBoneData(SGMovementBoneData* movementBone)
{
    // The name must be set before this call, since it becomes the key that playing looks up by
    // bone name.
    movBoneDataDic.setObject(movementBone, movementBone->name);
}

SGMovementBoneData* SGMovementData::getMovementBoneData(const std::string& boneName) const
{
    return static_cast<SGMovementBoneData*>(movBoneDataDic.objectForKey(boneName));
}

void SGAnimationData::addMovement(SGMovementData* movement)
{
    movementDataDic.setObject(movement, movement->name);
    // Repeated names take an index each.
    movementNames.push_back(movement->name);
}

SGMovementData* SGAnimationData::getMovement(const std::string& movementName) const
{
    return static_cast<SGMovementData*>(movementDataDic.objectForKey(movementName));
}

int SGAnimationData::getMovementCount() const
{
    return static_cast<int>(movementDataDic.count());
}

} // namespace engine2d::extension
