/*
 * Tells which kind of document a JSON tree is from the keys of its root alone, whatever their
 * values. The key groups are tried in the order UI, armature, scene, and the first match wins.
 */
#include "csbconverter/studio_kind.h"

namespace csbconverter
{

namespace
{

bool hasAny(const rapidjson::Value& root, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
    {
        if (root.HasMember(key))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool findStudioKind(const rapidjson::Value& root, StudioKind& kind)
{
    // HasMember needs an object. `kind` is left unset on every false return.
    if (!root.IsObject())
    {
        return false;
    }
    if (hasAny(root, {"widgetTree"}))
    {
        kind = StudioKind::kUi;
        return true;
    }
    if (hasAny(root, {"armature_data", "animation_data", "texture_data"}))
    {
        kind = StudioKind::kArmature;
        return true;
    }
    // Tried last: a root with both "widgetTree" and "classname" is a UI file.
    if (hasAny(root, {"classname", "gameobjects", "components"}))
    {
        kind = StudioKind::kScene;
        return true;
    }
    return false;
}

const char* studioKindName(StudioKind kind)
{
    switch (kind)
    {
    case StudioKind::kUi:
        return "UI";
    case StudioKind::kScene:
        return "scene";
    case StudioKind::kArmature:
        return "armature";
    }
    return "";
}

} // namespace csbconverter
