#pragma once

#include "extension/scene/components/SceneComponentData.h"

#include <string>

namespace engine2d::extension
{

class JsonHelper;

// One JSON reader for the scene components, which read only transient entries.
const JsonHelper& sceneJson();

// The fields shared by the attribute and render entries of a scene file: the class and
// component names, and the path, sprite sheet and resource type of the entry's file data.
// JSON entries name them; CSB entries hold them by position (class name 1, name 2, the file
// data at a position of the component's own, and in it path 0, sheet 1, resource type 2).
struct SceneEntry
{
    std::string className;
    std::string name;
    bool hasPath = false;
    std::string path;
    bool hasSheet = false;
    std::string sheet;
    int resourceType = -1;
    // The armature action to play: present in JSON when the member is, always in CSB.
    bool hasSelectedAction = false;
    std::string selectedAction;
};

// False when the record is null or the entry lacks its class name or file data (a CSB entry
// also when it has too few members for those positions).
bool readSceneEntry(const SceneComponentData* data, unsigned int csbFileDataPosition,
                    SceneEntry& entry);

} // namespace engine2d::extension
