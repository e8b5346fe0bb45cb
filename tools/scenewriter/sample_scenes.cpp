/*
 * Supplies one fixed scene as JSON text that mixes whole numbers, fractions, null, strings, nested
 * objects and empty arrays.
 */
#include "scenewriter/sample_scenes.h"

namespace scenewriter
{

// Builds a new string on each call, so a pointer from c_str() on the result lasts only to the end
// of the calling expression.
std::string sampleSceneJson()
{
    // The raw literal lets JSON quotes stand unescaped, but a closing parenthesis directly
    // followed by a quote would end it early. Both triggers list event 3, and the second has empty
    // conditions and actions.
    return R"({
  "classname": "SGNode", "name": "root", "objecttag": 1,
  "components": [
    {"classname": "SGBackgroundAudio", "name": "music", "loop": 1,
     "fileData": {"path": "scene/music.ogg", "resourceType": 0}},
    {"classname": "SGComController", "name": "logic"}
  ],
  "gameobjects": [
    {"classname": "SGNode", "name": "card", "objecttag": 2, "x": 40, "y": 60.5,
     "zorder": 3, "scalex": 2, "scaley": 0.5, "rotation": 90, "visible": 1,
     "components": [
       {"classname": "SGSprite", "name": "face",
        "fileData": {"path": "scene/sprite.png", "plistFile": null, "resourceType": 0}},
       {"classname": "SGComAttribute", "name": "stats",
        "fileData": {"path": "scene/attributes.json", "resourceType": 0}}
     ],
     "gameobjects": [
       {"classname": "SGNode", "name": "hero", "objecttag": 3,
        "components": [
          {"classname": "SGArmature", "name": "body", "selectedactionname": "walk",
           "fileData": {"path": "scene/hero.ExportJson", "resourceType": 0}}
        ]}
     ]}
  ],
  "Triggers": [
    {"id": 1, "events": [{"id": 3}, {"id": 4}],
     "conditions": [{"classname": "AlwaysTrue",
                     "dataitems": [{"key": "count", "value": 2}]}],
     "actions": [{"classname": "PlaySound",
                  "dataitems": [{"key": "file", "value": "hit.ogg"},
                                {"key": "volume", "value": 0.5}]}]},
    {"id": 2, "events": [{"id": 3}], "conditions": [], "actions": []}
  ]
})";
}

} // namespace scenewriter
