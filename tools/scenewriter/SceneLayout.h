#pragma once

#include "armaturewriter/CsbWriter.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scenewriter
{

// A scene written as JSON is the tree itself: game objects with "classname", the node
// properties, "components", "gameobjects" and, at the root, "Triggers".
std::string writeSceneJson(const rapidjson::Value& scene);

// The same scene laid out for CSB, where readers find the structure by position:
// game object   0 "name", 1 "classname", 2-9 the node properties present (others padded),
//               child objects at 12 and components at 13; the root's at 11 and 15, its
//               triggers at 13;
// component     1 "classname", 2 "name", file data at 3 (attribute) or 4 (other kinds),
//               5 "loop", 6 "selectedactionname";
// file data     0 "path", 1 "plistFile", 2 "resourceType";
// trigger part  0 "classname", 1 "dataitems".
// Padding members are named "_" and their position, and hold empty text.
void layoutCsbScene(const rapidjson::Value& scene, rapidjson::Document& out);

// Any JSON tree as a CSB file whose reserved header starts with the text "scenewriter":
// readers of scene files refuse a file whose first byte is 0. No bytes for a tree the format
// cannot hold.
std::vector<uint8_t> writeCsbDocument(const rapidjson::Value& tree,
                                      const armaturewriter::CsbOptions& options = {});

// layoutCsbScene written by writeCsbDocument.
std::vector<uint8_t> writeSceneCsb(const rapidjson::Value& scene,
                                   const armaturewriter::CsbOptions& options = {});

} // namespace scenewriter
