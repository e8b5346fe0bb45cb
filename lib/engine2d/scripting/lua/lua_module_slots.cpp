/*
 * Lists the modules a Lua state opens during set-up, as two ordered tables that pair a label with
 * an open function. The order of the entries is the order of opening, so moving a line changes
 * when that module's functions are registered.
 */
#include "scripting/lua/lua_module_slots.h"

#include "extension/websocket/lua/websocket_lua.h"
#include "extension/physics/lua/physics_lua.h"
#include "services/lua/extra_lua.h"
#include "scripting/lua/bindings/engine2d_module.h"
#include "scripting/lua/bindings/scroll_table_lua.h"
#include "scripting/lua/bindings/studio/studio_module.h"
#include "scripting/lua/bridge/objc_bridge_lua.h"
#include "scripting/lua/heap_snapshot_lua.h"
#include "scripting/lua/helper_func_lua.h"

namespace engine2d
{

const std::vector<LuaModuleSlot>& getBindingModuleSlots()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. Entries with a null function keep their place in the order.
    static const std::vector<LuaModuleSlot> slots = {
        {"Engine2d", registerEngine2dModule},
        {"StageBuilder", nullptr},
        {"Studio", registerStudioModule},
        {"node overloads", nullptr},
        {"table view and scroll view", registerScrollTableAdditions},
        {"Studio and UI listeners", registerStudioListeners},
        {"native bridge", registerObjcBridge},
    };
    return slots;
}

const std::vector<LuaModuleSlot>& getLateModuleSlots()
{
    // The table-view bindings come a second time; registering the same functions again
    // changes nothing.
    static const std::vector<LuaModuleSlot> slots = {
        {"heap snapshot", openHeapSnapshotModule},      {"physics", openPhysicsModule},
        {"table view and scroll view", registerScrollTableAdditions},        {"engine extras", openExtraModule},
        {"file data helper", registerHelperFuncModule}, {"WebSocket", registerWebSocketModule},
    };
    return slots;
}

} // namespace engine2d
