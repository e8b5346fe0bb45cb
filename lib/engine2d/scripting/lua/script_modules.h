#pragma once

#include <vector>

struct lua_State;

namespace engine2d
{

// One script module: a function that registers its classes and functions on a Lua state.
// It runs protected; an error it raises is logged with the module's name, and when the module
// is required the state is not made at all.
struct ScriptModule
{
    const char* name;
    int (*open)(lua_State* L);
    bool isRequired = false;
};

// The modules every Lua stack made from now on opens, in this order, after the host's own
// libraries and globals. The program sets its list once at start-up; until then a stack opens
// none.
void setScriptModules(std::vector<ScriptModule> modules);
const std::vector<ScriptModule>& getScriptModules();

} // namespace engine2d
