#pragma once

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "extension/armature/SGBaseData.h"

#include <string>

namespace engine2d::extension
{

class SGDisplayData;

// A bone of an armature: its set-up pose (the inherited transform), its parent's name (empty
// for a root bone) and its displays in display-index order.
class SGBoneData : public SGBaseData
{
public:
    SGBoneData() = default;

    // Empties the display list; true.
    virtual bool init();

    void addDisplayData(SGDisplayData* display);
    // Null when the index is out of range.
    SGDisplayData* getDisplayData(unsigned int index) const;

    std::string name;
    std::string parentName;
    SGArray displayDataList;
};

// The skeleton of one armature: its bones by name and the format version it was written with.
class SGArmatureData : public SGObject
{
public:
    SGArmatureData() = default;

    bool init();

    // Stores the bone under its name; a later bone of the same name replaces the earlier.
    void addBoneData(SGBoneData* bone);
    // Null when there is none.
    SGBoneData* getBoneData(const std::string& boneName) const;

    std::string name;
    SGDictionary boneDataDic;
    float dataVersion = 0.1f;
};

} // namespace engine2d::extension
