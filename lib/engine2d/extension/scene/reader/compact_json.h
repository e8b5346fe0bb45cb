#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine2d::extension
{

// The value as compact JSON text, written as RapidJSON's writer writes it (strings escaped the
// same way, numbers in the same forms); empty when it holds a number JSON cannot write. Walks
// the value without recursion, so that nesting of any depth is written.
std::string writeCompactJson(const rapidjson::Value& value);

} // namespace engine2d::extension
