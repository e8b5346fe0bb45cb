#pragma once

#include <rapidjson/document.h>

namespace csbconverter
{

// The Studio documents that have a binary form.
enum class StudioKind
{
    kUi,
    kScene,
    kArmature,
};

// Which document a tree holds, by its root's members: "widgetTree" a UI file; "armature_data",
// "animation_data" or "texture_data" an armature file; "classname", "gameobjects" or
// "components" a scene. False for a tree that is none of them.
bool findStudioKind(const rapidjson::Value& root, StudioKind& kind);

// "UI", "scene", "armature".
const char* studioKindName(StudioKind kind);

} // namespace csbconverter
