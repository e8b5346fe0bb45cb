#pragma once

#include "extension/editor_format/CSBWriter.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scenewriter
{

// A scene written as JSON is the tree itself: game objects with "classname", the node
// properties, "components", "gameobjects" and, at the root, "Triggers".
std::string writeSceneJson(const rapidjson::Value& scene);

// Any JSON tree as a CSB file whose reserved header starts with the text "scenewriter":
// readers of scene files refuse a file whose first byte is 0. No bytes for a tree the format
// cannot hold.
std::vector<uint8_t> writeCsbDocument(const rapidjson::Value& tree,
                                      const engine2d::extension::CsbOptions& options = {});

// The scene laid out for CSB (csbconverter::layoutCsbScene) and written by writeCsbDocument.
std::vector<uint8_t> writeSceneCsb(const rapidjson::Value& scene,
                                   const engine2d::extension::CsbOptions& options = {});

} // namespace scenewriter
