#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGPointArray.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsDebugNode.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_lua_args.h"
#include "scripting/lua/tolua_fix.h"

namespace engine2d
{

namespace
{

constexpr const char* kWorld = "SGPhysicsWorld";
constexpr const char* kBody = "SGPhysicsBody";

SGPhysicsWorld* selfWorld(const PhysicsArgs& args)
{
    return args.selfObject<SGPhysicsWorld>();
}

int pushBody(lua_State* L, SGPhysicsBody* body)
{
    pushPhysicsObject(L, body, kBody);
    return 1;
}

int create(lua_State* L)
{
    PhysicsArgs none(L, "create");
    if (none.classTable(kWorld).matches())
    {
        pushPhysicsObject(L, SGPhysicsWorld::create(), kWorld);
        return 1;
    }
    PhysicsArgs gravity(L, "create");
    if (!gravity.classTable(kWorld).number().number().matches())
    {
        return gravity.fail();
    }
    pushPhysicsObject(L, SGPhysicsWorld::create(gravity.floatAt(2), gravity.floatAt(3)), kWorld);
    return 1;
}

int createDebugNode(lua_State* L)
{
    PhysicsArgs args(L, "createDebugNode");
    if (!args.self(kWorld).matches())
    {
        return args.fail();
    }
    pushPhysicsObject(L, selfWorld(args)->createDebugNode(), "SGPhysicsDebugNode");
    return 1;
}

int getGravity(lua_State* L)
{
    PhysicsArgs args(L, "getGravity");
    if (!args.self(kWorld).number(true).number(true).matches())
    {
        return args.fail();
    }
    return pushPair(L, selfWorld(args)->getGravity());
}

int setGravity(lua_State* L)
{
    PhysicsArgs args(L, "setGravity");
    if (!args.self(kWorld).number().number().matches())
    {
        return args.fail();
    }
    selfWorld(args)->setGravity(args.floatAt(2), args.floatAt(3));
    return 0;
}

template <float (SGPhysicsWorld::*Getter)() const> int getFloat(lua_State* L, const char* name)
{
    return getValueOf<SGPhysicsWorld, float, Getter>(L, kWorld, name);
}

template <void (SGPhysicsWorld::*Setter)(float)> int setFloat(lua_State* L, const char* name)
{
    return setValueOf<SGPhysicsWorld, float, Setter>(L, kWorld, name);
}

int createCircleBody(lua_State* L)
{
    PhysicsArgs args(L, "createCircleBody");
    if (!args.self(kWorld).number().number().number(true).number(true).matches())
    {
        return args.fail();
    }
    return pushBody(L, selfWorld(args)->createCircleBody(args.floatAt(2), args.floatAt(3),
                                                         args.floatAt(4), args.floatAt(5)));
}

int createBoxBody(lua_State* L)
{
    PhysicsArgs args(L, "createBoxBody");
    if (!args.self(kWorld).number().number().number().matches())
    {
        return args.fail();
    }
    return pushBody(L, selfWorld(args)->createBoxBody(args.floatAt(2), args.floatAt(3),
                                                      args.floatAt(4)));
}

int createPolygonBody(lua_State* L)
{
    PhysicsArgs fromTable(L, "createPolygonBody");
    if (fromTable.self(kWorld).number().table().number(true).number(true).matches())
    {
        const SGPhysicsVectorArray* vertices =
            SGPhysicsVectorArray::create(fromTable.coordinatesAt(3));
        return pushBody(L, selfWorld(fromTable)->createPolygonBody(
                               fromTable.floatAt(2), vertices, fromTable.floatAt(4),
                               fromTable.floatAt(5)));
    }
    PhysicsArgs fromArray(L, "createPolygonBody");
    if (!fromArray.self(kWorld).number().object("SGPointArray").number(true).number(true).matches())
    {
        return fromArray.fail();
    }
    return pushBody(L, selfWorld(fromArray)->createPolygonBody(
                           fromArray.floatAt(2), fromArray.objectAt<SGPointArray>(3),
                           fromArray.floatAt(4), fromArray.floatAt(5)));
}

int getAllBodies(lua_State* L)
{
    PhysicsArgs args(L, "getAllBodies");
    if (!args.self(kWorld).matches())
    {
        return args.fail();
    }
    pushPhysicsObject(L, selfWorld(args)->getAllBodies(), "SGArray");
    return 1;
}

int addBody(lua_State* L)
{
    PhysicsArgs args(L, "addBody");
    if (!args.self(kWorld).object(kBody).matches())
    {
        return args.fail();
    }
    selfWorld(args)->addBody(args.objectAt<SGPhysicsBody>(2));
    return 0;
}

int getBodyByTag(lua_State* L)
{
    PhysicsArgs args(L, "getBodyByTag");
    if (!args.self(kWorld).number().matches())
    {
        return args.fail();
    }
    return pushBody(L, selfWorld(args)->getBodyByTag(args.int32At(2)));
}

int removeBodyByTag(lua_State* L)
{
    PhysicsArgs args(L, "removeBodyByTag");
    if (!args.self(kWorld).number().boolean(true).matches())
    {
        return args.fail();
    }
    selfWorld(args)->removeBodyByTag(args.int32At(2), args.boolAt(3, true));
    return 0;
}

int removeBody(lua_State* L)
{
    PhysicsArgs args(L, "removeBody");
    if (!args.self(kWorld).object(kBody).boolean(true).matches())
    {
        return args.fail();
    }
    selfWorld(args)->removeBody(args.objectAt<SGPhysicsBody>(2), args.boolAt(3, true));
    return 0;
}

int removeAllBodies(lua_State* L)
{
    PhysicsArgs args(L, "removeAllBodies");
    if (!args.self(kWorld).boolean(true).matches())
    {
        return args.fail();
    }
    selfWorld(args)->removeAllBodies(args.boolAt(2, true));
    return 0;
}

template <void (SGPhysicsWorld::*Action)()> int runAction(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kWorld).matches())
    {
        return args.fail();
    }
    (selfWorld(args)->*Action)();
    return 0;
}

int step(lua_State* L)
{
    PhysicsArgs args(L, "step");
    if (!args.self(kWorld).number().matches())
    {
        return args.fail();
    }
    selfWorld(args)->step(args.floatAt(2));
    return 0;
}

int addCollisionScriptListener(lua_State* L)
{
    PhysicsArgs args(L, "addCollisionScriptListener");
    if (!args.self(kWorld).function().number().number().matches())
    {
        return args.fail();
    }
    const int handler = toluafix_store_function(L, 2, 0);
    selfWorld(args)->addCollisionScriptListener(handler, args.int32At(3), args.int32At(4));
    return 0;
}

int removeCollisionScriptListener(lua_State* L)
{
    PhysicsArgs args(L, "removeCollisionScriptListener");
    if (!args.self(kWorld).number().number().matches())
    {
        return args.fail();
    }
    selfWorld(args)->removeCollisionScriptListener(args.int32At(2), args.int32At(3));
    return 0;
}

const luaL_Reg kWorldFunctions[] = {
    {"create", create},
    {"createDebugNode", createDebugNode},
    {"getGravity", getGravity},
    {"setGravity", setGravity},
    {"getDamping",
     [](lua_State* L) { return getFloat<&SGPhysicsWorld::getDamping>(L, "getDamping"); }},
    {"setDamping",
     [](lua_State* L) { return setFloat<&SGPhysicsWorld::setDamping>(L, "setDamping"); }},
    {"getIdleSpeedThreshold",
     [](lua_State* L)
     { return getFloat<&SGPhysicsWorld::getIdleSpeedThreshold>(L, "getIdleSpeedThreshold"); }},
    {"setIdleSpeedThreshold",
     [](lua_State* L)
     { return setFloat<&SGPhysicsWorld::setIdleSpeedThreshold>(L, "setIdleSpeedThreshold"); }},
    {"createCircleBody", createCircleBody},
    {"createBoxBody", createBoxBody},
    {"createPolygonBody", createPolygonBody},
    {"getAllBodies", getAllBodies},
    {"addBody", addBody},
    {"getBodyByTag", getBodyByTag},
    {"removeBodyByTag", removeBodyByTag},
    {"removeBody", removeBody},
    {"removeAllBodies", removeAllBodies},
    {"start", [](lua_State* L) { return runAction<&SGPhysicsWorld::start>(L, "start"); }},
    {"stop", [](lua_State* L) { return runAction<&SGPhysicsWorld::stop>(L, "stop"); }},
    {"step", step},
    {"addCollisionScriptListener", addCollisionScriptListener},
    {"removeCollisionScriptListener", removeCollisionScriptListener},
    {"removeAllCollisionListeners",
     [](lua_State* L)
     {
         return runAction<&SGPhysicsWorld::removeAllCollisionListeners>(
             L, "removeAllCollisionListeners");
     }},
};

} // namespace

void registerPhysicsWorld(lua_State* L)
{
    registerPhysicsClass(L, kWorld, "SGNode", std::begin(kWorldFunctions), std::end(kWorldFunctions));
}

} // namespace engine2d
