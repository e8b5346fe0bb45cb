#pragma once

#include <rapidjson/document.h>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// The entry of a scene file that one component reads: its JSON object, or its CSB node with
// the document it belongs to. Exactly one of jsonEntry and csbEntry is set; the record points
// into documents its creator keeps alive while the component reads.
struct SceneComponentData
{
    const rapidjson::Value* jsonEntry = nullptr;
    const CSBNode* csbEntry = nullptr;
    const CSBLoader* csbDocument = nullptr;
};

} // namespace engine2d::extension
