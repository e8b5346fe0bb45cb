#pragma once

#include <string>

namespace scenewriter
{

// A scene of three game objects: the root with an audio and a controller component and two
// triggers, a child holding a sprite render and an attribute component, and a grandchild with
// an armature render playing "walk". It names the files "scene/sprite.png",
// "scene/attributes.json" and "scene/hero.ExportJson", which it does not write.
std::string sampleSceneJson();

} // namespace scenewriter
