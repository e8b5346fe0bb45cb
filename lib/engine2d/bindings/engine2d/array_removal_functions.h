#pragma once

#include "core/base/SGArray.h"

struct lua_State;

namespace engine2d
{

// SGArray's removals as scripts call them. With releaseObject false the array's reference on
// the removed object is not dropped: it passes to the script, which gives it up with release
// (kit/script_references.h). An index out of range or an object not in the array removes
// nothing and hands nothing over.
void removeLastObjectForScript(SGArray* array, bool releaseObject, lua_State* L);
void removeObjectForScript(SGArray* array, SGObject* object, bool releaseObject, lua_State* L);
void removeObjectAtIndexForScript(SGArray* array, unsigned int index, bool releaseObject,
                                  lua_State* L);

} // namespace engine2d
