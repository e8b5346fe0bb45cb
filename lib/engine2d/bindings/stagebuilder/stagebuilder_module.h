#pragma once

struct lua_State;

// Opens the script module "StageBuilder" in the state: the classes SGBAnimationManager,
// SGBReader and SGBProxy, straight into the global table. Called once per state by the Lua
// stack, after the Engine2d module and before the Studio module. Returns 1. Defined in the
// generated module unit (stagebuilder/StageBuilder.pkg).
int registerStageBuilderModule(lua_State* L);

namespace engine2d
{

// Adds the hand-written StageBuilder functions to the classes the module made: the proxy's
// setCallback, which attaches a Lua function to a menu item or control. A class that is missing
// gets nothing. Returns 0.
int registerStageBuilderFunctions(lua_State* L);

} // namespace engine2d
