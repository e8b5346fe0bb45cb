/*
 * Binds the physics shape and the collision event to Lua. The shape consists of plain number and
 * boolean accessors, so its table is built from two templates that forward to the shared getter
 * and setter helpers. The event adds functions written by hand, where one Lua name serves several
 * argument forms: the first form is tried with matches(), and the last one ends in require(),
 * after which the code relies on the arguments being right. Both tables are handed to
 * registerToluaClass at the end.
 */
#include "extension/physics/lua/physics_lua.h"

#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_accessors_lua.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

// These names must equal the entries of the type table in physics_lua.cpp, because both the
// registration and the self checks go by them.
constexpr const char* kShape = "SGPhysicsShape";
constexpr const char* kEvent = "SGPhysicsCollisionEvent";

using Shape = SGPhysicsShape;
using Event = SGPhysicsCollisionEvent;

// The functions below are named closures: ToluaArgs take the registered name.

template <typename Value, Value (Shape::*Getter)() const> int getShape(lua_State* L)
{
    // The member pointer is a template argument, so every accessor becomes a separate plain
    // function that fits the table and needs no stored state.
    return getValueOf<Shape, Value, Getter>(L, kShape);
}

template <typename Value, void (Shape::*Setter)(Value)> int setShape(lua_State* L)
{
    return setValueOf<Shape, Value, Setter>(L, kShape);
}

// Value has to be the exact type in the member's signature, because a member pointer used as a
// template argument is not converted; a float getter listed as int32_t would not compile.
const ScriptFunction kShapeFunctions[] = {
    {"getElasticity", getShape<float, &Shape::getElasticity>},
    {"setElasticity", setShape<float, &Shape::setElasticity>},
    {"getFriction", getShape<float, &Shape::getFriction>},
    {"setFriction", setShape<float, &Shape::setFriction>},
    {"isSensor", getShape<bool, &Shape::isSensor>},
    {"setIsSensor", setShape<bool, &Shape::setIsSensor>},
    {"getCollisionType", getShape<int32_t, &Shape::getCollisionType>},
    {"setCollisionType", setShape<int32_t, &Shape::setCollisionType>},
    {"getCollisionGroup", getShape<int32_t, &Shape::getCollisionGroup>},
    {"setCollisionGroup", setShape<int32_t, &Shape::setCollisionGroup>},
    {"getCollisionLayers", getShape<int32_t, &Shape::getCollisionLayers>},
    {"setCollisionLayers", setShape<int32_t, &Shape::setCollisionLayers>},
};

Event* selfEvent(const ToluaArgs& args)
{
    return args.selfObject<Event>();
}

// A new SGPoint that Lua owns.
int pushOwnedPoint(lua_State* L, const SGPoint& point)
{
    pushNewValue<SGPoint>(L, "SGPoint", point);
    return 1;
}

int getWorld(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kEvent).require();
    // The type name is the one to use when the object's own Lua type is not found.
    pushEngineObject(L, selfEvent(args)->getWorld(), "SGPhysicsWorld");
    return 1;
}

// One body for both getBody1 and getBody2; only the member called differs.
template <SGPhysicsBody* (Event::*Getter)() const> int getBody(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kEvent).require();
    pushEngineObject(L, (selfEvent(args)->*Getter)(), "SGPhysicsBody");
    return 1;
}

// Two placeholder numbers answer two numbers; self alone a new point.
int getSurfaceVelocities(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The two numbers merely select this form and are never read. getSurfaceVelocities(0, 0)
    // answers x and y without creating an object for Lua to collect, while a call without them
    // goes on to the form below.
    if (args.self(kEvent).number().number().matches())
    {
        const SGPoint velocities = selfEvent(args)->getSurfaceVelocities();
        return pushPair(L, velocities.x, velocities.y);
    }
    args.next().self(kEvent).require();
    return pushOwnedPoint(L, selfEvent(args)->getSurfaceVelocities());
}

int setSurfaceVelocities(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // Nil must not match this form, because the point is dereferenced straight away.
    if (args.self(kEvent).object("SGPoint", true).matches())
    {
        const SGPoint value = *args.objectAt<SGPoint>(2);
        selfEvent(args)->setSurfaceVelocities(value.x, value.y);
        return 0;
    }
    // With the point form ruled out, x and y have to be given as arguments 2 and 3; anything else
    // raises the error.
    args.next().self(kEvent).number().number().require();
    selfEvent(args)->setSurfaceVelocities(args.floatAt(2), args.floatAt(3));
    return 0;
}

// The index with two placeholder numbers answers two numbers; the index alone a new point.
template <SGPoint (Event::*Getter)(int) const> int getContactPoint(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The forms differ in argument count: getPoint(0, 0, 0) has an index and two placeholders and
    // answers two numbers, while getPoint(0) fails here and answers an SGPoint. In both, argument
    // 2 is the index.
    if (args.self(kEvent).number().number().number().matches())
    {
        const SGPoint value = (selfEvent(args)->*Getter)(args.int32At(2));
        return pushPair(L, value.x, value.y);
    }
    args.next().self(kEvent).number().require();
    return pushOwnedPoint(L, (selfEvent(args)->*Getter)(args.int32At(2)));
}

int getDepth(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kEvent).number().require();
    lua_pushnumber(L, selfEvent(args)->getDepth(args.int32At(2)));
    return 1;
}

int getUserData(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kEvent).require();
    void* data = selfEvent(args)->getUserData();
    // A light userdata holding null would count as true in a Lua condition, so an absent pointer
    // is answered as nil.
    if (data == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushlightuserdata(L, data);
    }
    return 1;
}

int setUserData(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kEvent).anything().require();
    // lua_touserdata answers null for a value that is not userdata, so passing nil, a number or a
    // table hands the event a null pointer. A full userdata gives the address of its block.
    selfEvent(args)->setUserData(lua_touserdata(L, 2));
    return 0;
}

template <typename Value, Value (Event::*Getter)() const> int getEvent(lua_State* L)
{
    return getValueOf<Event, Value, Getter>(L, kEvent);
}

template <typename Value, void (Event::*Setter)(Value)> int setEvent(lua_State* L)
{
    return setValueOf<Event, Value, Setter>(L, kEvent);
}

// Names without a set counterpart, such as getCount and isFirstContact, are read-only for scripts.
const ScriptFunction kEventFunctions[] = {
    {"getWorld", getWorld},
    {"getBody1", getBody<&Event::getBody1>},
    {"getBody2", getBody<&Event::getBody2>},
    {"isFirstContact", getEvent<bool, &Event::isFirstContact>},
    {"getElasticity", getEvent<float, &Event::getElasticity>},
    {"setElasticity", setEvent<float, &Event::setElasticity>},
    {"getFriction", getEvent<float, &Event::getFriction>},
    {"setFriction", setEvent<float, &Event::setFriction>},
    {"getSurfaceVelocities", getSurfaceVelocities},
    {"setSurfaceVelocities", setSurfaceVelocities},
    {"getCount", getEvent<int, &Event::getCount>},
    {"getNormal", getContactPoint<&Event::getNormal>},
    {"getPoint", getContactPoint<&Event::getPoint>},
    {"getDepth", getDepth},
    {"getUserData", getUserData},
    {"setUserData", setUserData},
};

} // namespace

void registerPhysicsShapeAndEvent(lua_State* L)
{
    // kNamed goes together with the null name given to ToluaArgs above: the function name for
    // error messages comes from the closure, so the two have to change together.
    registerToluaClass(L,
                       {kShape, "SGObject", nullptr, kShapeFunctions, {}, FunctionNaming::kNamed});
    registerToluaClass(L,
                       {kEvent, "SGObject", nullptr, kEventFunctions, {}, FunctionNaming::kNamed});
}

} // namespace engine2d
