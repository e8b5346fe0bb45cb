#pragma once

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGObject.h"

#include <string>
#include <vector>

namespace engine2d::extension
{

class SGFrameData;

// The key frames of one bone in one movement, in time order.
class SGMovementBoneData : public SGObject
{
public:
    SGMovementBoneData() = default;

    // Empties the frame list; true.
    virtual bool init();

    void addFrameData(SGFrameData* frame);
    // Null when the index is out of range.
    SGFrameData* getFrameData(int index) const;

    float delay = 0.0f;
    float scale = 1.0f;
    float duration = 0.0f;
    std::string name;
    SGArray frameList;
};

// One named movement (animation clip): its timing and the key frames of each bone it moves.
class SGMovementData : public SGObject
{
public:
    SGMovementData() = default;

    // Stores the movement bone under its name.
    void addMovementBoneData(SGMovementBoneData* movementBone);
    // Null when there is none.
    SGMovementBoneData* getMovementBoneData(const std::string& boneName) const;

    std::string name;
    int duration = 0;
    float scale = 1.0f;
    int durationTo = 0;
    int durationTween = 0;
    bool loop = true;
    int tweenEasing = 0;
    SGDictionary movBoneDataDic;
    // Set once a play has said which bones the movement leaves without key frames.
    bool hasReportedUntrackedBones = false;
};

// All movements of one armature, by name and in the order they were added.
class SGAnimationData : public SGObject
{
public:
    SGAnimationData() = default;

    // Stores the movement under its name and appends the name, also when it is there already.
    void addMovement(SGMovementData* movement);
    // Null when there is none.
    SGMovementData* getMovement(const std::string& movementName) const;
    // Entries of the dictionary, which can be fewer than movementNames.
    int getMovementCount() const;

    std::string name;
    SGDictionary movementDataDic;
    std::vector<std::string> movementNames;
};

} // namespace engine2d::extension
