/*
 * Makes SGPhysicsBody usable from Lua: registerPhysicsBody registers the names in kBodyFunctions,
 * each tied to a small binding. A binding checks its arguments with ToluaArgs, calls the body and
 * returns how many results it pushed. Where a function has several forms, matches tries the
 * earlier ones and require, on the last, raises the error. Plain accessors come from templates
 * that take the member function as a template argument, so they need no code of their own.
 * Argument 1 is the body, or the class table for the creating functions, so the script's own
 * arguments start at 2.
 */
#include "extension/physics/lua/physics_lua.h"

#include "core/base/SGPointArray.h"
#include "core/node/SGNode.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/lua/physics_accessors_lua.h"
#include "extension/physics/lua/physics_vertex_table.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

constexpr const char* kBody = "SGPhysicsBody";
constexpr const char* kShape = "SGPhysicsShape";
constexpr const char* kVector = "SGPhysicsVector";

using Body = SGPhysicsBody;

// The functions below are named closures: ToluaArgs take the registered name.

Body* selfBody(const ToluaArgs& args)
{
    // Called after matches or require has accepted argument 1 as a body.
    return args.selfObject<Body>();
}

// One binding for both ways to get a static body; the factory is a template argument, so each gets
// its own function for the table.
template <Body* (*Factory)(SGPhysicsWorld*)> int makeStatic(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.classTable(kBody).object("SGPhysicsWorld").require();
    pushEngineObject(L, Factory(args.objectAt<SGPhysicsWorld>(2)), kBody);
    return 1;
}

int create(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.classTable(kBody).object("SGPhysicsWorld").number().number().require();
    // Arguments 3 and 4 are the mass and the moment. Unlike the world's createCircleBody and its
    // siblings, this binding does not call addBody.
    pushEngineObject(
        L, Body::create(args.objectAt<SGPhysicsWorld>(2), args.floatAt(3), args.floatAt(4)), kBody);
    return 1;
}

// Value has to be the getter's exact return type. It also decides what Lua receives: a boolean for
// bool, otherwise a number.
template <typename Value, Value (Body::*Getter)() const> int get(lua_State* L)
{
    return getValueOf<Body, Value, Getter>(L, kBody);
}

// Serves any method that takes one value and returns nothing, which is why removeShapeAtIndex is
// bound with it as well.
template <typename Value, void (Body::*Setter)(Value)> int set(lua_State* L)
{
    return setValueOf<Body, Value, Setter>(L, kBody);
}

// Two numbers; two placeholder numbers may follow self.
template <SGPoint (Body::*Getter)() const> int getPair(lua_State* L)
{
    // A static inside a template exists once per Getter, so getVelocity, getForce and getPosition
    // do not share a cache.
    static UsertypeCheckCache cache;
    const SGPoint value = (pairGetterSelf<Body>(L, cache, kBody)->*Getter)();
    return pushPair(L, value.x, value.y);
}

// The vector, point and x, y forms, tried in that order.
template <void (Body::*Setter)(float, float)> int setXY(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The vector is tried first and may come out null; the call then returns without touching the
    // body and does not go on to the other forms.
    if (args.self(kBody).object(kVector).matches())
    {
        const SGPhysicsVector* value = args.objectAt<SGPhysicsVector>(2);
        if (value != nullptr)
        {
            (selfBody(args)->*Setter)(value->getX(), value->getY());
        }
        return 0;
    }
    // next starts the checks over for another form. The point is asked for with true because it is
    // dereferenced without a null test, unlike the vector.
    if (args.next().self(kBody).object("SGPoint", true).matches())
    {
        const SGPoint value = *args.objectAt<SGPoint>(2);
        (selfBody(args)->*Setter)(value.x, value.y);
        return 0;
    }
    // The last form uses require, so a call that fits none of the three gets the error of this
    // one.
    args.next().self(kBody).number().number().require();
    (selfBody(args)->*Setter)(args.floatAt(2), args.floatAt(3));
    return 0;
}

// The vector, point and x, y forms, each followed by an optional offset.
template <void (Body::*Apply)(float, float, float, float)> int applyWithOffset(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The offset sits right after the vector, in arguments 3 and 4. A null vector applies nothing,
    // whatever the offset.
    if (args.self(kBody).object(kVector).number(true).number(true).matches())
    {
        const SGPhysicsVector* value = args.objectAt<SGPhysicsVector>(2);
        if (value != nullptr)
        {
            (selfBody(args)->*Apply)(value->getX(), value->getY(), args.floatAt(3),
                                     args.floatAt(4));
        }
        return 0;
    }
    if (args.next().self(kBody).object("SGPoint", true).number(true).number(true).matches())
    {
        const SGPoint value = *args.objectAt<SGPoint>(2);
        (selfBody(args)->*Apply)(value.x, value.y, args.floatAt(3), args.floatAt(4));
        return 0;
    }
    // With plain numbers the offset moves one place on: in applyForce(10, 0, 5, 2) the force is
    // (10, 0) from arguments 2 and 3, the offset (5, 2) from 4 and 5.
    args.next().self(kBody).number().number().number(true).number(true).require();
    (selfBody(args)->*Apply)(args.floatAt(2), args.floatAt(3), args.floatAt(4), args.floatAt(5));
    return 0;
}

// Not built on setXY: there is no vector form here, and the point goes whole to the body's own
// SGPoint overload.
int setPosition(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    if (args.self(kBody).object("SGPoint", true).matches())
    {
        selfBody(args)->setPosition(*args.objectAt<SGPoint>(2));
        return 0;
    }
    args.next().self(kBody).number().number().require();
    selfBody(args)->setPosition(args.floatAt(2), args.floatAt(3));
    return 0;
}

int getName(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).require();
    // Lua copies the text up to its first zero byte, so the pointer has to stay valid just for
    // this call.
    lua_pushstring(L, selfBody(args)->getName().c_str());
    return 1;
}

int setName(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).string(true).require();
    selfBody(args)->setName(args.textAt(2));
    return 0;
}

// Binds a method without arguments or results, such as activate or resetForces.
template <void (Body::*Action)()> int run(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).require();
    (selfBody(args)->*Action)();
    return 0;
}

int dist(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).object(kBody).require();
    lua_pushnumber(L, selfBody(args)->dist(args.objectAt<Body>(2)));
    return 1;
}

int bind(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).object("SGNode").require();
    selfBody(args)->bind(args.objectAt<SGNode>(2));
    return 0;
}

int getNode(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).require();
    pushEngineObject(L, selfBody(args)->getNode(), "SGNode");
    return 1;
}

int addSegmentShape(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // Both points are dereferenced below, so both are asked for with true; the number after them
    // is required too.
    args.self(kBody).object("SGPoint", true).object("SGPoint", true).number().require();
    pushEngineObject(L,
                     selfBody(args)->addSegmentShape(*args.objectAt<SGPoint>(2),
                                                     *args.objectAt<SGPoint>(3), args.floatAt(4)),
                     kShape);
    return 1;
}

int addCircleShape(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The radius is required, the two offset numbers after it may be left out.
    args.self(kBody).number().number(true).number(true).require();
    pushEngineObject(
        L, selfBody(args)->addCircleShape(args.floatAt(2), args.floatAt(3), args.floatAt(4)),
        kShape);
    return 1;
}

int addBoxShape(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).number().number().require();
    pushEngineObject(L, selfBody(args)->addBoxShape(args.floatAt(2), args.floatAt(3)), kShape);
    return 1;
}

// A vertex table or an SGPointArray, then an optional offset.
int addPolygonShape(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    SGPhysicsShape* shape = nullptr;
    // The table form goes first. Its vertices are read from stack index 2 into a vector array,
    // while the second form hands the SGPointArray to the body's own overload; both leave their
    // result in shape for the single push below.
    if (args.self(kBody).table(true).number(true).number(true).matches())
    {
        shape = selfBody(args)->addPolygonShape(SGPhysicsVectorArray::create(readVertexTable(L, 2)),
                                                args.floatAt(3), args.floatAt(4));
    }
    else
    {
        args.next().self(kBody).object("SGPointArray").number(true).number(true).require();
        shape = selfBody(args)->addPolygonShape(args.objectAt<SGPointArray>(2), args.floatAt(3),
                                                args.floatAt(4));
    }
    pushEngineObject(L, shape, kShape);
    return 1;
}

int removeShape(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).object(kShape).require();
    selfBody(args)->removeShape(args.objectAt<SGPhysicsShape>(2));
    return 0;
}

int removeSelf(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kBody).boolean(true).require();
    // Without an argument the flag is true, so a script has to pass false explicitly to get the
    // other behaviour.
    selfBody(args)->removeSelf(args.boolAt(2, true));
    return 0;
}

// The pointer types pick the overloads that take two floats, the signature setXY expects as its
// template argument.
constexpr void (Body::*kSetVelocity)(float, float) = &Body::setVelocity;
constexpr void (Body::*kSetForce)(float, float) = &Body::setForce;

// The strings are the names scripts call, so changing one breaks its callers. To bind another
// plain accessor, add an entry with get or set and the method's exact value type; a mismatch such
// as get<float> on an int32_t getter does not compile.
const ScriptFunction kBodyFunctions[] = {
    {"defaultStaticBody", makeStatic<&Body::defaultStaticBody>},
    {"createStaticBody", makeStatic<&Body::createStaticBody>},
    {"create", create},
    {"getName", getName},
    {"setName", setName},
    {"isSleeping", get<bool, &Body::isSleeping>},
    {"activate", run<&Body::activate>},
    {"sleep", run<&Body::sleep>},
    {"getTag", get<int32_t, &Body::getTag>},
    {"setTag", set<int32_t, &Body::setTag>},
    {"getMass", get<float, &Body::getMass>},
    {"setMass", set<float, &Body::setMass>},
    {"getInertia", get<float, &Body::getInertia>},
    {"setInertia", set<float, &Body::setInertia>},
    guardedFunction<getPair<&Body::getVelocity>>("getVelocity"),
    {"setVelocity", setXY<kSetVelocity>},
    {"getVelocityLimit", get<float, &Body::getVelocityLimit>},
    {"setVelocityLimit", set<float, &Body::setVelocityLimit>},
    {"getAngleVelocity", get<float, &Body::getAngleVelocity>},
    {"setAngleVelocity", set<float, &Body::setAngleVelocity>},
    {"getAngleVelocityLimit", get<float, &Body::getAngleVelocityLimit>},
    {"setAngleVelocityLimit", set<float, &Body::setAngleVelocityLimit>},
    guardedFunction<getPair<&Body::getForce>>("getForce"),
    {"setForce", setXY<kSetForce>},
    {"getTorque", get<float, &Body::getTorque>},
    {"setTorque", set<float, &Body::setTorque>},
    {"resetForces", run<&Body::resetForces>},
    {"applyForce", applyWithOffset<&Body::applyForce>},
    {"applyImpulse", applyWithOffset<&Body::applyImpulse>},
    guardedFunction<getPair<&Body::getPosition>>("getPosition"),
    {"getPositionX", get<float, &Body::getPositionX>},
    {"getPositionY", get<float, &Body::getPositionY>},
    {"setPosition", setPosition},
    {"setPositionX", set<float, &Body::setPositionX>},
    {"setPositionY", set<float, &Body::setPositionY>},
    {"getAngle", get<float, &Body::getAngle>},
    {"setAngle", set<float, &Body::setAngle>},
    {"getRotation", get<float, &Body::getRotation>},
    {"setRotation", set<float, &Body::setRotation>},
    {"getElasticity", get<float, &Body::getElasticity>},
    {"setElasticity", set<float, &Body::setElasticity>},
    {"getFriction", get<float, &Body::getFriction>},
    {"setFriction", set<float, &Body::setFriction>},
    {"isSensor", get<bool, &Body::isSensor>},
    {"setIsSensor", set<bool, &Body::setIsSensor>},
    {"getCollisionType", get<int32_t, &Body::getCollisionType>},
    {"setCollisionType", set<int32_t, &Body::setCollisionType>},
    {"getCollisionGroup", get<int32_t, &Body::getCollisionGroup>},
    {"setCollisionGroup", set<int32_t, &Body::setCollisionGroup>},
    {"getCollisionLayers", get<int32_t, &Body::getCollisionLayers>},
    {"setCollisionLayers", set<int32_t, &Body::setCollisionLayers>},
    {"dist", dist},
    {"bind", bind},
    {"unbind", run<&Body::unbind>},
    {"getNode", getNode},
    {"addSegmentShape", addSegmentShape},
    {"addCircleShape", addCircleShape},
    {"addBoxShape", addBoxShape},
    {"addPolygonShape", addPolygonShape},
    {"removeShapeAtIndex", set<int32_t, &Body::removeShapeAtIndex>},
    {"removeShape", removeShape},
    {"removeAllShape", run<&Body::removeAllShape>},
    {"removeSelf", removeSelf},
};

} // namespace

// Registers the class with SGObject as its base. FunctionNaming::kNamed has to stay, because the
// bindings pass nullptr as their name to ToluaArgs and rely on the registered one for their error
// messages.
void registerPhysicsBody(lua_State* L)
{
    registerToluaClass(L, {kBody, "SGObject", nullptr, kBodyFunctions, {}, FunctionNaming::kNamed});
}

} // namespace engine2d
