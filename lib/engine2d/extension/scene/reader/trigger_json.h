#pragma once

#include <rapidjson/document.h>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// The CSB trigger list as the JSON array a JSON scene would hold: per trigger its "id",
// "events" (each {"id": n}, from event elements whose member 0 is named "id") and
// "conditions" and "actions" (each with "classname" and "dataitems": per item its "key" and
// its "value", a number written as an int when it is whole and a float otherwise, or a string).
// Members of other names are left out.
void convertCsbTriggers(const CSBLoader& document, const CSBNode& list, rapidjson::Document& out);

} // namespace engine2d::extension
