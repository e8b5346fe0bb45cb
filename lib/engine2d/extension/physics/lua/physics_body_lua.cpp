#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGPointArray.h"
#include "core/node/SGNode.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_lua_args.h"

namespace engine2d
{

namespace
{

constexpr const char* kBody = "SGPhysicsBody";
constexpr const char* kShape = "SGPhysicsShape";
constexpr const char* kVector = "SGPhysicsVector";

SGPhysicsBody* selfBody(const PhysicsArgs& args)
{
    return args.selfObject<SGPhysicsBody>();
}

int pushBody(lua_State* L, SGPhysicsBody* body)
{
    pushPhysicsObject(L, body, kBody);
    return 1;
}

int pushShape(lua_State* L, SGPhysicsShape* shape)
{
    pushPhysicsObject(L, shape, kShape);
    return 1;
}

template <SGPhysicsBody* (*Factory)(SGPhysicsWorld*)> int makeStatic(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.classTable(kBody).object("SGPhysicsWorld").matches())
    {
        return args.fail();
    }
    return pushBody(L, Factory(args.objectAt<SGPhysicsWorld>(2)));
}

int create(lua_State* L)
{
    PhysicsArgs args(L, "create");
    if (!args.classTable(kBody).object("SGPhysicsWorld").number().number().matches())
    {
        return args.fail();
    }
    return pushBody(L, SGPhysicsBody::create(args.objectAt<SGPhysicsWorld>(2), args.floatAt(3),
                                             args.floatAt(4)));
}

template <typename Value, Value (SGPhysicsBody::*Getter)() const>
int get(lua_State* L, const char* name)
{
    return getValueOf<SGPhysicsBody, Value, Getter>(L, kBody, name);
}

template <typename Value, void (SGPhysicsBody::*Setter)(Value)>
int set(lua_State* L, const char* name)
{
    return setValueOf<SGPhysicsBody, Value, Setter>(L, kBody, name);
}

template <SGPoint (SGPhysicsBody::*Getter)() const> int getPair(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kBody).number(true).number(true).matches())
    {
        return args.fail();
    }
    return pushPair(L, (selfBody(args)->*Getter)());
}

// The vector, point and x, y forms, tried in that order.
template <void (SGPhysicsBody::*Setter)(float, float)> int setXY(lua_State* L, const char* name)
{
    PhysicsArgs vector(L, name);
    if (vector.self(kBody).object(kVector).matches())
    {
        const SGPhysicsVector* value = vector.objectAt<SGPhysicsVector>(2);
        if (value != nullptr)
        {
            (selfBody(vector)->*Setter)(value->getX(), value->getY());
        }
        return 0;
    }
    PhysicsArgs point(L, name);
    if (point.self(kBody).object("SGPoint", true).matches())
    {
        const SGPoint value = point.pointAt(2);
        (selfBody(point)->*Setter)(value.x, value.y);
        return 0;
    }
    PhysicsArgs numbers(L, name);
    if (!numbers.self(kBody).number().number().matches())
    {
        return numbers.fail();
    }
    (selfBody(numbers)->*Setter)(numbers.floatAt(2), numbers.floatAt(3));
    return 0;
}

// The vector, point and x, y forms, each followed by an optional offset.
template <void (SGPhysicsBody::*Apply)(float, float, float, float)>
int applyWithOffset(lua_State* L, const char* name)
{
    PhysicsArgs vector(L, name);
    if (vector.self(kBody).object(kVector).number(true).number(true).matches())
    {
        const SGPhysicsVector* value = vector.objectAt<SGPhysicsVector>(2);
        if (value != nullptr)
        {
            (selfBody(vector)->*Apply)(value->getX(), value->getY(), vector.floatAt(3),
                                       vector.floatAt(4));
        }
        return 0;
    }
    PhysicsArgs point(L, name);
    if (point.self(kBody).object("SGPoint", true).number(true).number(true).matches())
    {
        const SGPoint value = point.pointAt(2);
        (selfBody(point)->*Apply)(value.x, value.y, point.floatAt(3), point.floatAt(4));
        return 0;
    }
    PhysicsArgs numbers(L, name);
    if (!numbers.self(kBody).number().number().number(true).number(true).matches())
    {
        return numbers.fail();
    }
    (selfBody(numbers)->*Apply)(numbers.floatAt(2), numbers.floatAt(3), numbers.floatAt(4),
                                numbers.floatAt(5));
    return 0;
}

int setPosition(lua_State* L)
{
    PhysicsArgs point(L, "setPosition");
    if (point.self(kBody).object("SGPoint", true).matches())
    {
        selfBody(point)->setPosition(point.pointAt(2));
        return 0;
    }
    PhysicsArgs numbers(L, "setPosition");
    if (!numbers.self(kBody).number().number().matches())
    {
        return numbers.fail();
    }
    selfBody(numbers)->setPosition(numbers.floatAt(2), numbers.floatAt(3));
    return 0;
}

int getName(lua_State* L)
{
    PhysicsArgs args(L, "getName");
    if (!args.self(kBody).matches())
    {
        return args.fail();
    }
    lua_pushstring(L, selfBody(args)->getName().c_str());
    return 1;
}

int setName(lua_State* L)
{
    PhysicsArgs args(L, "setName");
    if (!args.self(kBody).string(true).matches())
    {
        return args.fail();
    }
    selfBody(args)->setName(tolua_tostring(L, 2, nullptr));
    return 0;
}

template <void (SGPhysicsBody::*Action)()> int run(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kBody).matches())
    {
        return args.fail();
    }
    (selfBody(args)->*Action)();
    return 0;
}

int dist(lua_State* L)
{
    PhysicsArgs args(L, "dist");
    if (!args.self(kBody).object(kBody).matches())
    {
        return args.fail();
    }
    lua_pushnumber(L, selfBody(args)->dist(args.objectAt<SGPhysicsBody>(2)));
    return 1;
}

int bind(lua_State* L)
{
    PhysicsArgs args(L, "bind");
    if (!args.self(kBody).object("SGNode").matches())
    {
        return args.fail();
    }
    selfBody(args)->bind(args.objectAt<SGNode>(2));
    return 0;
}

int getNode(lua_State* L)
{
    PhysicsArgs args(L, "getNode");
    if (!args.self(kBody).matches())
    {
        return args.fail();
    }
    pushPhysicsObject(L, selfBody(args)->getNode(), "SGNode");
    return 1;
}

int addSegmentShape(lua_State* L)
{
    PhysicsArgs args(L, "addSegmentShape");
    if (!args.self(kBody).object("SGPoint", true).object("SGPoint", true).number().matches())
    {
        return args.fail();
    }
    return pushShape(L, selfBody(args)->addSegmentShape(args.pointAt(2), args.pointAt(3),
                                                        args.floatAt(4)));
}

int addCircleShape(lua_State* L)
{
    PhysicsArgs args(L, "addCircleShape");
    if (!args.self(kBody).number().number(true).number(true).matches())
    {
        return args.fail();
    }
    return pushShape(L, selfBody(args)->addCircleShape(args.floatAt(2), args.floatAt(3),
                                                       args.floatAt(4)));
}

int addBoxShape(lua_State* L)
{
    PhysicsArgs args(L, "addBoxShape");
    if (!args.self(kBody).number().number().matches())
    {
        return args.fail();
    }
    return pushShape(L, selfBody(args)->addBoxShape(args.floatAt(2), args.floatAt(3)));
}

int addPolygonShape(lua_State* L)
{
    PhysicsArgs fromTable(L, "addPolygonShape");
    if (fromTable.self(kBody).table().number(true).number(true).matches())
    {
        return pushShape(L, selfBody(fromTable)->addPolygonShape(
                                SGPhysicsVectorArray::create(fromTable.coordinatesAt(2)),
                                fromTable.floatAt(3), fromTable.floatAt(4)));
    }
    PhysicsArgs fromArray(L, "addPolygonShape");
    if (!fromArray.self(kBody).object("SGPointArray").number(true).number(true).matches())
    {
        return fromArray.fail();
    }
    return pushShape(L, selfBody(fromArray)->addPolygonShape(
                            fromArray.objectAt<SGPointArray>(2), fromArray.floatAt(3),
                            fromArray.floatAt(4)));
}

int removeShape(lua_State* L)
{
    PhysicsArgs args(L, "removeShape");
    if (!args.self(kBody).object(kShape).matches())
    {
        return args.fail();
    }
    selfBody(args)->removeShape(args.objectAt<SGPhysicsShape>(2));
    return 0;
}

int removeSelf(lua_State* L)
{
    PhysicsArgs args(L, "removeSelf");
    if (!args.self(kBody).boolean(true).matches())
    {
        return args.fail();
    }
    selfBody(args)->removeSelf(args.boolAt(2, true));
    return 0;
}

using Body = SGPhysicsBody;

const luaL_Reg kBodyFunctions[] = {
    {"defaultStaticBody",
     [](lua_State* L) { return makeStatic<&Body::defaultStaticBody>(L, "defaultStaticBody"); }},
    {"createStaticBody",
     [](lua_State* L) { return makeStatic<&Body::createStaticBody>(L, "createStaticBody"); }},
    {"create", create},
    {"getName", getName},
    {"setName", setName},
    {"isSleeping", [](lua_State* L) { return get<bool, &Body::isSleeping>(L, "isSleeping"); }},
    {"activate", [](lua_State* L) { return run<&Body::activate>(L, "activate"); }},
    {"sleep", [](lua_State* L) { return run<&Body::sleep>(L, "sleep"); }},
    {"getTag", [](lua_State* L) { return get<int32_t, &Body::getTag>(L, "getTag"); }},
    {"setTag", [](lua_State* L) { return set<int32_t, &Body::setTag>(L, "setTag"); }},
    {"getMass", [](lua_State* L) { return get<float, &Body::getMass>(L, "getMass"); }},
    {"setMass", [](lua_State* L) { return set<float, &Body::setMass>(L, "setMass"); }},
    {"getInertia", [](lua_State* L) { return get<float, &Body::getInertia>(L, "getInertia"); }},
    {"setInertia", [](lua_State* L) { return set<float, &Body::setInertia>(L, "setInertia"); }},
    {"getVelocity", [](lua_State* L) { return getPair<&Body::getVelocity>(L, "getVelocity"); }},
    {"setVelocity",
     [](lua_State* L)
     { return setXY<static_cast<void (Body::*)(float, float)>(&Body::setVelocity)>(L, "setVelocity"); }},
    {"getVelocityLimit",
     [](lua_State* L) { return get<float, &Body::getVelocityLimit>(L, "getVelocityLimit"); }},
    {"setVelocityLimit",
     [](lua_State* L) { return set<float, &Body::setVelocityLimit>(L, "setVelocityLimit"); }},
    {"getAngleVelocity",
     [](lua_State* L) { return get<float, &Body::getAngleVelocity>(L, "getAngleVelocity"); }},
    {"setAngleVelocity",
     [](lua_State* L) { return set<float, &Body::setAngleVelocity>(L, "setAngleVelocity"); }},
    {"getAngleVelocityLimit",
     [](lua_State* L)
     { return get<float, &Body::getAngleVelocityLimit>(L, "getAngleVelocityLimit"); }},
    {"setAngleVelocityLimit",
     [](lua_State* L)
     { return set<float, &Body::setAngleVelocityLimit>(L, "setAngleVelocityLimit"); }},
    {"getForce", [](lua_State* L) { return getPair<&Body::getForce>(L, "getForce"); }},
    {"setForce",
     [](lua_State* L)
     { return setXY<static_cast<void (Body::*)(float, float)>(&Body::setForce)>(L, "setForce"); }},
    {"getTorque", [](lua_State* L) { return get<float, &Body::getTorque>(L, "getTorque"); }},
    {"setTorque", [](lua_State* L) { return set<float, &Body::setTorque>(L, "setTorque"); }},
    {"resetForces", [](lua_State* L) { return run<&Body::resetForces>(L, "resetForces"); }},
    {"applyForce", [](lua_State* L) { return applyWithOffset<&Body::applyForce>(L, "applyForce"); }},
    {"applyImpulse",
     [](lua_State* L) { return applyWithOffset<&Body::applyImpulse>(L, "applyImpulse"); }},
    {"getPosition", [](lua_State* L) { return getPair<&Body::getPosition>(L, "getPosition"); }},
    {"getPositionX", [](lua_State* L) { return get<float, &Body::getPositionX>(L, "getPositionX"); }},
    {"getPositionY", [](lua_State* L) { return get<float, &Body::getPositionY>(L, "getPositionY"); }},
    {"setPosition", setPosition},
    {"setPositionX", [](lua_State* L) { return set<float, &Body::setPositionX>(L, "setPositionX"); }},
    {"setPositionY", [](lua_State* L) { return set<float, &Body::setPositionY>(L, "setPositionY"); }},
    {"getAngle", [](lua_State* L) { return get<float, &Body::getAngle>(L, "getAngle"); }},
    {"setAngle", [](lua_State* L) { return set<float, &Body::setAngle>(L, "setAngle"); }},
    {"getRotation", [](lua_State* L) { return get<float, &Body::getRotation>(L, "getRotation"); }},
    {"setRotation", [](lua_State* L) { return set<float, &Body::setRotation>(L, "setRotation"); }},
    {"getElasticity",
     [](lua_State* L) { return get<float, &Body::getElasticity>(L, "getElasticity"); }},
    {"setElasticity",
     [](lua_State* L) { return set<float, &Body::setElasticity>(L, "setElasticity"); }},
    {"getFriction", [](lua_State* L) { return get<float, &Body::getFriction>(L, "getFriction"); }},
    {"setFriction", [](lua_State* L) { return set<float, &Body::setFriction>(L, "setFriction"); }},
    {"isSensor", [](lua_State* L) { return get<bool, &Body::isSensor>(L, "isSensor"); }},
    {"setIsSensor", [](lua_State* L) { return set<bool, &Body::setIsSensor>(L, "setIsSensor"); }},
    {"getCollisionType",
     [](lua_State* L) { return get<int32_t, &Body::getCollisionType>(L, "getCollisionType"); }},
    {"setCollisionType",
     [](lua_State* L) { return set<int32_t, &Body::setCollisionType>(L, "setCollisionType"); }},
    {"getCollisionGroup",
     [](lua_State* L) { return get<int32_t, &Body::getCollisionGroup>(L, "getCollisionGroup"); }},
    {"setCollisionGroup",
     [](lua_State* L) { return set<int32_t, &Body::setCollisionGroup>(L, "setCollisionGroup"); }},
    {"getCollisionLayers",
     [](lua_State* L)
     { return get<int32_t, &Body::getCollisionLayers>(L, "getCollisionLayers"); }},
    {"setCollisionLayers",
     [](lua_State* L)
     { return set<int32_t, &Body::setCollisionLayers>(L, "setCollisionLayers"); }},
    {"dist", dist},
    {"bind", bind},
    {"unbind", [](lua_State* L) { return run<&Body::unbind>(L, "unbind"); }},
    {"getNode", getNode},
    {"addSegmentShape", addSegmentShape},
    {"addCircleShape", addCircleShape},
    {"addBoxShape", addBoxShape},
    {"addPolygonShape", addPolygonShape},
    {"removeShapeAtIndex",
     [](lua_State* L) { return set<int32_t, &Body::removeShapeAtIndex>(L, "removeShapeAtIndex"); }},
    {"removeShape", removeShape},
    {"removeAllShape", [](lua_State* L) { return run<&Body::removeAllShape>(L, "removeAllShape"); }},
    {"removeSelf", removeSelf},
};

} // namespace

void registerPhysicsBody(lua_State* L)
{
    registerPhysicsClass(L, kBody, "SGObject", std::begin(kBodyFunctions), std::end(kBodyFunctions));
}

} // namespace engine2d
