/*
 * Installs the physics bindings in a Lua state. The Lua names are tied to their C++ types first,
 * and then the class registrations run one after another inside the global module, each adding its
 * class and functions there. openPhysicsModule is a plain forward to the same work.
 */
#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGPointArray.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsDebugNode.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

// SGNode and SGObject are listed because the classes registered here name them as bases; SGPoint,
// SGPointArray and SGArray serve as argument or result types.
const ToluaType kPhysicsTypes[] = {
    {"SGPoint", typeid(SGPoint)},
    {"SGPhysicsWorld", typeid(SGPhysicsWorld)},
    {"SGPointArray", typeid(SGPointArray)},
    {"SGPhysicsVector", typeid(SGPhysicsVector)},
    {"SGPhysicsCollisionEvent", typeid(SGPhysicsCollisionEvent)},
    {"SGPhysicsDebugNode", typeid(SGPhysicsDebugNode)},
    {"SGPhysicsBody", typeid(SGPhysicsBody)},
    {"SGPhysicsShape", typeid(SGPhysicsShape)},
    {"SGNode", typeid(SGNode)},
    {"SGObject", typeid(SGObject)},
    {"SGArray", typeid(SGArray)},
};

} // namespace

int registerPhysicsModule(lua_State* L)
{
    tolua_open(L);
    declareToluaTypes(L, kPhysicsTypes);
    tolua_module(L, nullptr, 0);
    // A null module name stands for the global table. It stays on the Lua stack until
    // tolua_endmodule, so the class registrations have to sit between the two calls.
    tolua_beginmodule(L, nullptr);
    registerPhysicsWorld(L);
    registerPhysicsBody(L);
    registerPhysicsShapeAndEvent(L);
    // The debug node adds no functions of its own; scripts use it through its base SGNode.
    registerToluaClass(L, {"SGPhysicsDebugNode", "SGNode", nullptr, {}, {}});
    registerPhysicsVector(L);
    tolua_endmodule(L);
    return 1;
}

int openPhysicsModule(lua_State* L)
{
    return registerPhysicsModule(L);
}

} // namespace engine2d
