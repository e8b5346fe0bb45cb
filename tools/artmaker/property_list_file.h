#pragma once

#include "core/xml/property_list.h"

#include <string>

namespace artmaker
{

// An empty dictionary or array value.
engine2d::PropertyListValue newDictionary();
engine2d::PropertyListValue newArray();
// Appends key and value to a dictionary value, keeping the order of the calls.
void addEntry(engine2d::PropertyListValue& dictionary, const std::string& key,
              engine2d::PropertyListValue value);

// Writes the property list's XML text to path. False, with a message, when it failed.
bool writePropertyListFile(const std::string& path, const engine2d::PropertyListValue& root,
                           std::string& error);

} // namespace artmaker
