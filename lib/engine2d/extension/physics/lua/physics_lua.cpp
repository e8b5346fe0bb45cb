#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGPointArray.h"
#include "core/base/TypeInfo.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsDebugNode.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "scripting/lua/tolua_fix.h"

#include <tolua++.h>

#include <typeinfo>

namespace engine2d
{

namespace
{

struct DeclaredType
{
    const char* name;
    const std::type_info& type;
};

} // namespace

int registerPhysicsModule(lua_State* L)
{
    tolua_open(L);
    const DeclaredType types[] = {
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
    for (const DeclaredType& declared : types)
    {
        tolua_usertype(L, declared.name);
        toluafix_register_type_name(hashTypeInfoName(declared.type), declared.name);
    }
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    registerPhysicsWorld(L);
    registerPhysicsBody(L);
    registerPhysicsShapeAndEvent(L);
    tolua_cclass(L, "SGPhysicsDebugNode", "SGPhysicsDebugNode", "SGNode", nullptr);
    registerPhysicsVector(L);
    tolua_endmodule(L);
    return 1;
}

int openPhysicsModule(lua_State* L)
{
    return registerPhysicsModule(L);
}

} // namespace engine2d
