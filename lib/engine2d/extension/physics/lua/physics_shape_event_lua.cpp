#include "extension/physics/lua/physics_lua.h"

#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_lua_args.h"


namespace engine2d
{

namespace
{

constexpr const char* kShape = "SGPhysicsShape";
constexpr const char* kEvent = "SGPhysicsCollisionEvent";

using Shape = SGPhysicsShape;
using Event = SGPhysicsCollisionEvent;

template <typename Value, Value (Shape::*Getter)() const> int getShape(lua_State* L, const char* name)
{
    return getValueOf<Shape, Value, Getter>(L, kShape, name);
}

template <typename Value, void (Shape::*Setter)(Value)> int setShape(lua_State* L, const char* name)
{
    return setValueOf<Shape, Value, Setter>(L, kShape, name);
}

const luaL_Reg kShapeFunctions[] = {
    {"getElasticity",
     [](lua_State* L) { return getShape<float, &Shape::getElasticity>(L, "getElasticity"); }},
    {"setElasticity",
     [](lua_State* L) { return setShape<float, &Shape::setElasticity>(L, "setElasticity"); }},
    {"getFriction",
     [](lua_State* L) { return getShape<float, &Shape::getFriction>(L, "getFriction"); }},
    {"setFriction",
     [](lua_State* L) { return setShape<float, &Shape::setFriction>(L, "setFriction"); }},
    {"isSensor", [](lua_State* L) { return getShape<bool, &Shape::isSensor>(L, "isSensor"); }},
    {"setIsSensor",
     [](lua_State* L) { return setShape<bool, &Shape::setIsSensor>(L, "setIsSensor"); }},
    {"getCollisionType",
     [](lua_State* L)
     { return getShape<int32_t, &Shape::getCollisionType>(L, "getCollisionType"); }},
    {"setCollisionType",
     [](lua_State* L)
     { return setShape<int32_t, &Shape::setCollisionType>(L, "setCollisionType"); }},
    {"getCollisionGroup",
     [](lua_State* L)
     { return getShape<int32_t, &Shape::getCollisionGroup>(L, "getCollisionGroup"); }},
    {"setCollisionGroup",
     [](lua_State* L)
     { return setShape<int32_t, &Shape::setCollisionGroup>(L, "setCollisionGroup"); }},
    {"getCollisionLayers",
     [](lua_State* L)
     { return getShape<int32_t, &Shape::getCollisionLayers>(L, "getCollisionLayers"); }},
    {"setCollisionLayers",
     [](lua_State* L)
     { return setShape<int32_t, &Shape::setCollisionLayers>(L, "setCollisionLayers"); }},
};

Event* selfEvent(const PhysicsArgs& args)
{
    return args.selfObject<Event>();
}

int getWorld(lua_State* L)
{
    PhysicsArgs args(L, "getWorld");
    if (!args.self(kEvent).matches())
    {
        return args.fail();
    }
    pushPhysicsObject(L, selfEvent(args)->getWorld(), "SGPhysicsWorld");
    return 1;
}

template <SGPhysicsBody* (Event::*Getter)() const> int getBody(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kEvent).matches())
    {
        return args.fail();
    }
    pushPhysicsObject(L, (selfEvent(args)->*Getter)(), "SGPhysicsBody");
    return 1;
}

int getSurfaceVelocities(lua_State* L)
{
    PhysicsArgs pair(L, "getSurfaceVelocities");
    if (pair.self(kEvent).number().number().matches())
    {
        return pushPair(L, selfEvent(pair)->getSurfaceVelocities());
    }
    PhysicsArgs point(L, "getSurfaceVelocities");
    if (!point.self(kEvent).matches())
    {
        return point.fail();
    }
    return pushOwnedPoint(L, selfEvent(point)->getSurfaceVelocities());
}

int setSurfaceVelocities(lua_State* L)
{
    PhysicsArgs point(L, "setSurfaceVelocities");
    if (point.self(kEvent).object("SGPoint", true).matches())
    {
        const SGPoint value = point.pointAt(2);
        selfEvent(point)->setSurfaceVelocities(value.x, value.y);
        return 0;
    }
    PhysicsArgs numbers(L, "setSurfaceVelocities");
    if (!numbers.self(kEvent).number().number().matches())
    {
        return numbers.fail();
    }
    selfEvent(numbers)->setSurfaceVelocities(numbers.floatAt(2), numbers.floatAt(3));
    return 0;
}

// The index with two placeholder numbers answers two numbers; the index alone a new point.
template <SGPoint (Event::*Getter)(int) const> int getContactPoint(lua_State* L, const char* name)
{
    PhysicsArgs pair(L, name);
    if (pair.self(kEvent).number().number().number().matches())
    {
        return pushPair(L, (selfEvent(pair)->*Getter)(pair.int32At(2)));
    }
    PhysicsArgs point(L, name);
    if (!point.self(kEvent).number().matches())
    {
        return point.fail();
    }
    return pushOwnedPoint(L, (selfEvent(point)->*Getter)(point.int32At(2)));
}

int getDepth(lua_State* L)
{
    PhysicsArgs args(L, "getDepth");
    if (!args.self(kEvent).number().matches())
    {
        return args.fail();
    }
    lua_pushnumber(L, selfEvent(args)->getDepth(args.int32At(2)));
    return 1;
}

int getUserData(lua_State* L)
{
    PhysicsArgs args(L, "getUserData");
    if (!args.self(kEvent).matches())
    {
        return args.fail();
    }
    void* data = selfEvent(args)->getUserData();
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
    PhysicsArgs args(L, "setUserData");
    if (!args.self(kEvent).anything().matches())
    {
        return args.fail();
    }
    selfEvent(args)->setUserData(lua_touserdata(L, 2));
    return 0;
}

template <typename Value, Value (Event::*Getter)() const> int getEvent(lua_State* L, const char* name)
{
    return getValueOf<Event, Value, Getter>(L, kEvent, name);
}

template <typename Value, void (Event::*Setter)(Value)> int setEvent(lua_State* L, const char* name)
{
    return setValueOf<Event, Value, Setter>(L, kEvent, name);
}

const luaL_Reg kEventFunctions[] = {
    {"getWorld", getWorld},
    {"getBody1", [](lua_State* L) { return getBody<&Event::getBody1>(L, "getBody1"); }},
    {"getBody2", [](lua_State* L) { return getBody<&Event::getBody2>(L, "getBody2"); }},
    {"isFirstContact",
     [](lua_State* L) { return getEvent<bool, &Event::isFirstContact>(L, "isFirstContact"); }},
    {"getElasticity",
     [](lua_State* L) { return getEvent<float, &Event::getElasticity>(L, "getElasticity"); }},
    {"setElasticity",
     [](lua_State* L) { return setEvent<float, &Event::setElasticity>(L, "setElasticity"); }},
    {"getFriction",
     [](lua_State* L) { return getEvent<float, &Event::getFriction>(L, "getFriction"); }},
    {"setFriction",
     [](lua_State* L) { return setEvent<float, &Event::setFriction>(L, "setFriction"); }},
    {"getSurfaceVelocities", getSurfaceVelocities},
    {"setSurfaceVelocities", setSurfaceVelocities},
    {"getCount", [](lua_State* L) { return getEvent<int, &Event::getCount>(L, "getCount"); }},
    {"getNormal",
     [](lua_State* L) { return getContactPoint<&Event::getNormal>(L, "getNormal"); }},
    {"getPoint", [](lua_State* L) { return getContactPoint<&Event::getPoint>(L, "getPoint"); }},
    {"getDepth", getDepth},
    {"getUserData", getUserData},
    {"setUserData", setUserData},
};

} // namespace

void registerPhysicsShapeAndEvent(lua_State* L)
{
    registerPhysicsClass(L, kShape, "SGObject", std::begin(kShapeFunctions), std::end(kShapeFunctions));
    registerPhysicsClass(L, kEvent, "SGObject", std::begin(kEventFunctions), std::end(kEventFunctions));
}

} // namespace engine2d
