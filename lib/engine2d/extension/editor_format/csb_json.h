#pragma once

#include "extension/editor_format/CSBLoader.h"

#include <rapidjson/document.h>

#include <string>

namespace engine2d::extension
{

// Turns the tree of an attached loader back into JSON in `out`, as the readers see it: members
// and elements in stored order, each value of its stored type (booleans by the loader's rule,
// texts as getValue gives them, numbers from their text). A number text that is no JSON
// number takes the value atof reads from it. False, with `failure` naming the value, for one
// that reads as no finite number; `out` is then null. Class names and element names, which
// JSON has no place for, are left out.
bool csbToJson(const CSBLoader& loader, rapidjson::Document& out, std::string& failure);

} // namespace engine2d::extension
