#pragma once

#include <rapidjson/document.h>

#include <string>

namespace csbconverter
{

// The binary readers find some members by position rather than by key; these lay a JSON
// document out so that each such member sits where its reader looks, and so that the binary
// form loads to what the JSON form loads to. Members no reader looks for keep their order.

// A UI document: the design size before "widgetTree" (read in stored order), resource objects
// of widget options as [path, plistFile, resourceType, ...], and the defaults that only the
// JSON readers apply (a label's text and font size, a text field's texts and font...) written
// out. False, with `failure`, for a legacy document (no version, or one before 0.2.5.0), which
// the binary reader refuses, and for a label whose font is a font file other than a .ttf: the
// JSON reader looks for that file from the resource root, the binary one in the UI file's
// folder. A system font name is kept: the binary reader puts the folder in front of it, and
// the font lookup takes a name without a font file's extension by its last path component.
bool layOutUiForCsb(const rapidjson::Value& document, rapidjson::Document& out,
                    std::string& failure);

// An armature document: armature records as [__type, version, name, bone_data, ...], displays
// as [name, displayType, skin_data, ...], colours as exactly [a, r, g, b], contour vertices as
// [x, y, ...]; a member missing takes the JSON reader's default.
void layOutArmatureForCsb(const rapidjson::Value& document, rapidjson::Document& out);

// A scene, where the binary readers find the structure by position:
// game object   0 "name", 1 "classname", 2-9 the node properties present (others padded),
//               child objects at 12 and components at 13; the root's at 11 and 15, its
//               triggers at 13;
// component     1 "classname", 2 "name", file data at 3 (attribute) or 4 (other kinds),
//               5 "loop", 6 "selectedactionname";
// file data     0 "path", 1 "plistFile", 2 "resourceType";
// trigger part  0 "classname", 1 "dataitems".
// Padding members are named "_" and their position, and hold empty text; a member the scene
// lacks is padded too, which its readers read as they read it missing, so the conversion back
// gives the members the scene had. Other members of game objects and components, which no
// binary reader reads, are left out.
void layoutCsbScene(const rapidjson::Value& scene, rapidjson::Document& out);

// Removes the padding members of layoutCsbScene from a scene read back from its binary form.
void removeScenePadding(rapidjson::Value& scene);

} // namespace csbconverter
