#pragma once

#include "scripting/lua/bridge/BridgeValue.h"

#include <string>

struct lua_State;

namespace engine2d
{

class SGObject;

// Tables and objects nested deeper than this are refused (a table that holds itself would
// otherwise convert without end).
constexpr int kMaxBridgeNesting = 100;

// Converts the table at the stack index into an autoreleased container: an SGArray when every
// key is a number (so also for an empty table), an SGDictionary with text keys otherwise.
// Values become SGBool, SGInteger or SGFloat (numbers), SGString, BridgeNull ("__nil__"),
// nested containers, and SGInteger function ids for functions. False with a message in error
// for what has no object form: array keys that are not exactly 1 to n, keys other than
// strings and numbers, text that is not UTF-8, userdata and threads, nesting too deep.
// Functions met before a failure keep their ids. Leaves the stack as it was.
bool tableToObject(lua_State* L, int index, SGObject*& object, std::string& error);

// Pushes the script form of the object: nil for null, booleans, integers and numbers (floats
// and doubles at single precision) for the boxed values, strings, tables for the containers
// (integer dictionary keys as decimal text) and a printed description for anything else.
// False with a message, pushing nothing, when the containers nest too deep.
bool pushObject(lua_State* L, SGObject* object, std::string& error);

// The argument that an element of an argument array passes to a native method: null for
// BridgeNull, a bool, an int, a float (from floats and doubles), or the object itself.
BridgeValue argumentFromObject(SGObject* object);

} // namespace engine2d
