#pragma once

#include <vector>

struct lua_State;

namespace engine2d
{

// One module the Lua stack opens while it sets a state up. A slot whose module is not built
// yet holds a null open function and is skipped; a binding fills in its own slot here.
struct LuaModuleSlot
{
    const char* name;
    int (*open)(lua_State* L);
};

// The binding modules, opened in this order right after the reference tables.
const std::vector<LuaModuleSlot>& getBindingModuleSlots();

// The modules opened, in this order, after the replacement globals are set.
const std::vector<LuaModuleSlot>& getLateModuleSlots();

} // namespace engine2d
