#pragma once

namespace engine2d
{

class SGDictionary;
class SGString;

// The text stored under the name in a property dictionary; null when either is null or the
// entry is missing or not a text.
SGString* tmxProperty(SGDictionary* properties, const char* name);

} // namespace engine2d
