/*
 * Binds the physics world to Lua: creating it, tuning it, making and removing bodies, stepping it
 * and listening for collisions. Each function checks its arguments, reads them by stack position
 * with self or the class table at 1, and makes one call on the world. Objects the world answers
 * are pushed as engine objects under a fallback type name. Functions with two argument forms try
 * the first with matches() and leave the last to require(), which raises the error.
 */
#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGPointArray.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsDebugNode.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_accessors_lua.h"
#include "extension/physics/lua/physics_vertex_table.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

// Both names must match the type table in physics_lua.cpp, as the argument checks and pushed
// objects depend on them.
constexpr const char* kWorld = "SGPhysicsWorld";
constexpr const char* kBody = "SGPhysicsBody";

using World = SGPhysicsWorld;

// The functions below are named closures: ToluaArgs take the registered name.

World* selfWorld(const ToluaArgs& args)
{
    return args.selfObject<World>();
}

// No arguments, or the gravity's x and y.
int create(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // Matches when nothing follows the class table, so create() leaves the gravity to the world's
    // own default, and create(0, -100) goes on to the second form.
    if (args.classTable(kWorld).matches())
    {
        pushEngineObject(L, World::create(), kWorld);
        return 1;
    }
    args.next().classTable(kWorld).number().number().require();
    pushEngineObject(L, World::create(args.floatAt(2), args.floatAt(3)), kWorld);
    return 1;
}

int createDebugNode(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).require();
    pushEngineObject(L, selfWorld(args)->createDebugNode(), "SGPhysicsDebugNode");
    return 1;
}

// Two numbers; two placeholder numbers may follow self.
int getGravity(lua_State* L)
{
    // Kept between calls and used for this getter alone, so it must not be shared with a function
    // that checks another type.
    static UsertypeCheckCache cache;
    const SGPoint gravity = pairGetterSelf<World>(L, cache, kWorld)->getGravity();
    return pushPair(L, gravity.x, gravity.y);
}

int setGravity(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().number().require();
    selfWorld(args)->setGravity(args.floatAt(2), args.floatAt(3));
    return 0;
}

// Fixes the value type to float, so a table entry needs to name just the member.
template <float (World::*Getter)() const> int getFloat(lua_State* L)
{
    return getValueOf<World, float, Getter>(L, kWorld);
}

template <void (World::*Setter)(float)> int setFloat(lua_State* L)
{
    return setValueOf<World, float, Setter>(L, kWorld);
}

int createCircleBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // Arguments 4 and 5 may be left out; floatAt then answers its fallback for them.
    args.self(kWorld).number().number().number(true).number(true).require();
    pushEngineObject(L,
                     selfWorld(args)->createCircleBody(args.floatAt(2), args.floatAt(3),
                                                       args.floatAt(4), args.floatAt(5)),
                     kBody);
    return 1;
}

int createBoxBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().number().number().require();
    pushEngineObject(
        L, selfWorld(args)->createBoxBody(args.floatAt(2), args.floatAt(3), args.floatAt(4)),
        kBody);
    return 1;
}

// The mass, a vertex table or an SGPointArray, then an optional offset.
int createPolygonBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    SGPhysicsBody* body = nullptr;
    // The table form goes first. A call whose argument 3 is an SGPointArray object fails it and is
    // checked again from self below.
    if (args.self(kWorld).number().table(true).number(true).number(true).matches())
    {
        // The vertices are read from stack index 3, after self and the mass. A table {0, 0, 10, 0,
        // 10, 10} gives six floats, which are three x and y pairs.
        body = selfWorld(args)->createPolygonBody(
            args.floatAt(2), SGPhysicsVectorArray::create(readVertexTable(L, 3)), args.floatAt(4),
            args.floatAt(5));
    }
    else
    {
        args.next()
            .self(kWorld)
            .number()
            .object("SGPointArray")
            .number(true)
            .number(true)
            .require();
        // Here the point array object goes to another overload of createPolygonBody as it is,
        // without copying its points in this function.
        body = selfWorld(args)->createPolygonBody(args.floatAt(2), args.objectAt<SGPointArray>(3),
                                                  args.floatAt(4), args.floatAt(5));
    }
    pushEngineObject(L, body, kBody);
    return 1;
}

int getAllBodies(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).require();
    // Scripts receive the SGArray object and not a Lua table, so they have to go through its
    // methods to read the bodies.
    pushEngineObject(L, selfWorld(args)->getAllBodies(), "SGArray");
    return 1;
}

int addBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).object(kBody).require();
    selfWorld(args)->addBody(args.objectAt<SGPhysicsBody>(2));
    return 0;
}

int getBodyByTag(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().require();
    // The tag is converted to a 32-bit integer. If the world answers a null body, the script gets
    // nil.
    pushEngineObject(L, selfWorld(args)->getBodyByTag(args.int32At(2)), kBody);
    return 1;
}

int removeBodyByTag(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().boolean(true).require();
    // An omitted third argument counts as true, so removeBodyByTag(5) equals removeBodyByTag(5,
    // true), and a script must pass false explicitly. removeBody and removeAllBodies use the same
    // default.
    selfWorld(args)->removeBodyByTag(args.int32At(2), args.boolAt(3, true));
    return 0;
}

int removeBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).object(kBody).boolean(true).require();
    selfWorld(args)->removeBody(args.objectAt<SGPhysicsBody>(2), args.boolAt(3, true));
    return 0;
}

int removeAllBodies(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).boolean(true).require();
    selfWorld(args)->removeAllBodies(args.boolAt(2, true));
    return 0;
}

// Serves members that take nothing and answer nothing; start, stop and removeAllCollisionListeners
// share it.
template <void (World::*Action)()> int run(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).require();
    (selfWorld(args)->*Action)();
    return 0;
}

int step(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().require();
    selfWorld(args)->step(args.floatAt(2));
    return 0;
}

int addCollisionScriptListener(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).function(true).number().number().require();
    // Stored after the check has passed, so a call with wrong arguments leaves no handler behind.
    // The world gets the integer handle, not the Lua function itself.
    const int handler = storeScriptHandler(L, 2);
    selfWorld(args)->addCollisionScriptListener(handler, args.int32At(3), args.int32At(4));
    return 0;
}

int removeCollisionScriptListener(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kWorld).number().number().require();
    // The listener is named by the two numbers alone. They are arguments 2 and 3 here, but 3 and 4
    // when adding, where the function takes position 2.
    selfWorld(args)->removeCollisionScriptListener(args.int32At(2), args.int32At(3));
    return 0;
}

// getGravity is wrapped by guardedFunction, unlike its neighbours, because it reads self through
// pairGetterSelf instead of a ToluaArgs chain.
const ScriptFunction kWorldFunctions[] = {
    {"create", create},
    {"createDebugNode", createDebugNode},
    guardedFunction<getGravity>("getGravity"),
    {"setGravity", setGravity},
    {"getDamping", getFloat<&World::getDamping>},
    {"setDamping", setFloat<&World::setDamping>},
    {"getIdleSpeedThreshold", getFloat<&World::getIdleSpeedThreshold>},
    {"setIdleSpeedThreshold", setFloat<&World::setIdleSpeedThreshold>},
    {"createCircleBody", createCircleBody},
    {"createBoxBody", createBoxBody},
    {"createPolygonBody", createPolygonBody},
    {"getAllBodies", getAllBodies},
    {"addBody", addBody},
    {"getBodyByTag", getBodyByTag},
    {"removeBodyByTag", removeBodyByTag},
    {"removeBody", removeBody},
    {"removeAllBodies", removeAllBodies},
    {"start", run<&World::start>},
    {"stop", run<&World::stop>},
    {"step", step},
    {"addCollisionScriptListener", addCollisionScriptListener},
    {"removeCollisionScriptListener", removeCollisionScriptListener},
    {"removeAllCollisionListeners", run<&World::removeAllCollisionListeners>},
};

} // namespace

void registerPhysicsWorld(lua_State* L)
{
    // The base is SGNode and not SGObject, so a world also has the node functions in Lua.
    registerToluaClass(L, {kWorld, "SGNode", nullptr, kWorldFunctions, {}, FunctionNaming::kNamed});
}

} // namespace engine2d
