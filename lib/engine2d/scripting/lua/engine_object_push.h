#pragma once

#include "core/base/SGObject.h"
#include "scripting/lua/tolua_fix.h"

struct lua_State;

namespace engine2d
{

// Pushes an engine object through the reference tables: nil for null, else its one userdata,
// typed by the Lua type recorded for its dynamic class or by typeName. The generated code
// reads objects back with a plain pointer cast, so every bound class keeps SGObject at the
// start of its first base chain.
template <typename T> void pushEngineObject(lua_State* L, T* object, const char* typeName)
{
    SGObject* base = object;
    toluafix_push_sgobject(L, base == nullptr ? -1 : static_cast<int>(base->getUniqueId()),
                           base == nullptr ? nullptr : base->getScriptRefIdPointer(), base,
                           typeName);
}

} // namespace engine2d
