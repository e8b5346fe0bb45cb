/*
 * Builds the table of engine modules offered to Lua, pairing a readable name with the function
 * that registers or opens each one. The class bindings stand first, followed by the hand-named
 * additions, listeners and separate modules.
 */
#include "launch/script_modules.h"

#include "extension/physics/lua/physics_lua.h"
#include "extension/websocket/lua/websocket_lua.h"
#include "bindings/engine2d/engine2d_module.h"
#include "bindings/engine2d/scroll_table_lua.h"
#include "bindings/engine2d/user_default_lua.h"
#include "bindings/stagebuilder/stagebuilder_module.h"
#include "bindings/studio/studio_module.h"
#include "scripting/lua/bridge/objc_bridge_lua.h"
#include "scripting/lua/heap_snapshot_lua.h"
#include "scripting/lua/helper_func_lua.h"
#include "scripting/lua/lua_extensions/lua_extensions.h"
#include "services/lua/extra_lua.h"

namespace app
{

// Returns a reference to one shared table, so a caller that wants to extend the list has to copy
// it.
const std::vector<engine2d::ScriptModule>& engineScriptModules()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::vector<engine2d::ScriptModule> modules = {
        {"Engine2d", registerEngine2dModule},
        {"StageBuilder", registerStageBuilderModule},
        {"Studio", registerStudioModule},
        {"table view and scroll view", engine2d::registerScrollTableAdditions},
        {"shared settings", engine2d::registerUserDefaultAdditions},
        {"Studio and UI listeners", engine2d::registerStudioListeners},
        {"StageBuilder functions", engine2d::registerStageBuilderFunctions},
        {"native bridge", engine2d::registerObjcBridge},
        {"heap snapshot", engine2d::openHeapSnapshotModule},
        {"physics", engine2d::openPhysicsModule},
        {"engine extras", engine2d::openExtraModule},
        {"file data helper", engine2d::registerHelperFuncModule},
        {"WebSocket", engine2d::registerWebSocketModule},
        {"Lua extensions", engine2d::openLuaExtensions},
    };
    return modules;
}

} // namespace app
