#include "extension/physics/lua/physics_lua.h"

#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/lua/physics_lua_args.h"

#include <type_traits>

namespace engine2d
{

namespace
{

constexpr const char* kVector = "SGPhysicsVector";
using Vector = SGPhysicsVector;

int pushVector(lua_State* L, SGPhysicsVector* vector)
{
    pushPhysicsObject(L, vector, kVector);
    return 1;
}

int create(lua_State* L)
{
    PhysicsArgs point(L, "create");
    if (point.classTable(kVector).object("SGPoint", true).matches())
    {
        return pushVector(L, Vector::create(point.pointAt(2)));
    }
    PhysicsArgs numbers(L, "create");
    if (!numbers.classTable(kVector).number().number().matches())
    {
        return numbers.fail();
    }
    return pushVector(L, Vector::create(numbers.floatAt(2), numbers.floatAt(3)));
}

template <Vector* (*Factory)(float)> int createFor(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.classTable(kVector).number().matches())
    {
        return args.fail();
    }
    return pushVector(L, Factory(args.floatAt(2)));
}

int getValue(lua_State* L)
{
    PhysicsArgs args(L, "getValue");
    if (!args.self(kVector).number(true).number(true).matches())
    {
        return args.fail();
    }
    return pushPair(L, args.selfObject<Vector>()->getValue());
}

void pushResult(lua_State* L, bool value)
{
    lua_pushboolean(L, value);
}

void pushResult(lua_State* L, float value)
{
    lua_pushnumber(L, value);
}

// The other vector, or x and y: the forms tried in that order.
SGPoint readOther(lua_State* L, const char* name)
{
    PhysicsArgs vector(L, name);
    if (vector.self(kVector).object(kVector).matches())
    {
        const Vector* other = vector.objectAt<Vector>(2);
        return other != nullptr ? other->getValue() : SGPoint();
    }
    PhysicsArgs numbers(L, name);
    if (!numbers.self(kVector).number().number().matches())
    {
        numbers.fail();
    }
    return SGPoint(numbers.floatAt(2), numbers.floatAt(3));
}

// In-place operations answer nothing; the others their result.
template <auto Operation> int withOther(lua_State* L, const char* name)
{
    const SGPoint other = readOther(L, name);
    Vector* self = static_cast<Vector*>(tolua_tousertype(L, 1, nullptr));
    using Result = decltype((self->*Operation)(0.0f, 0.0f));
    if constexpr (std::is_void_v<Result>)
    {
        (self->*Operation)(other.x, other.y);
        return 0;
    }
    else
    {
        pushResult(L, (self->*Operation)(other.x, other.y));
        return 1;
    }
}

template <float (Vector::*Getter)() const> int measure(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kVector).matches())
    {
        return args.fail();
    }
    lua_pushnumber(L, (args.selfObject<Vector>()->*Getter)());
    return 1;
}

template <Vector* (Vector::*Maker)() const> int make(lua_State* L, const char* name)
{
    PhysicsArgs args(L, name);
    if (!args.self(kVector).matches())
    {
        return args.fail();
    }
    return pushVector(L, (args.selfObject<Vector>()->*Maker)());
}

int negate(lua_State* L)
{
    PhysicsArgs args(L, "negate");
    if (!args.self(kVector).matches())
    {
        return args.fail();
    }
    args.selfObject<Vector>()->negate();
    return 0;
}

int multi(lua_State* L)
{
    PhysicsArgs args(L, "multi");
    if (!args.self(kVector).number().matches())
    {
        return args.fail();
    }
    args.selfObject<Vector>()->multi(args.floatAt(2));
    return 0;
}

const luaL_Reg kVectorFunctions[] = {
    {"create", create},
    {"createForAngle",
     [](lua_State* L) { return createFor<&Vector::createForAngle>(L, "createForAngle"); }},
    {"createForRotation",
     [](lua_State* L) { return createFor<&Vector::createForRotation>(L, "createForRotation"); }},
    {"getValue", getValue},
    {"equal", [](lua_State* L) { return withOther<&Vector::equal>(L, "equal"); }},
    {"add", [](lua_State* L) { return withOther<&Vector::add>(L, "add"); }},
    {"sub", [](lua_State* L) { return withOther<&Vector::sub>(L, "sub"); }},
    {"negate", negate},
    {"multi", multi},
    {"dot", [](lua_State* L) { return withOther<&Vector::dot>(L, "dot"); }},
    {"cross", [](lua_State* L) { return withOther<&Vector::cross>(L, "cross"); }},
    {"perp", [](lua_State* L) { return make<&Vector::perp>(L, "perp"); }},
    {"rperp", [](lua_State* L) { return make<&Vector::rperp>(L, "rperp"); }},
    {"rotate", [](lua_State* L) { return withOther<&Vector::rotate>(L, "rotate"); }},
    {"length", [](lua_State* L) { return measure<&Vector::length>(L, "length"); }},
    {"lengthsq", [](lua_State* L) { return measure<&Vector::lengthsq>(L, "lengthsq"); }},
    {"dist", [](lua_State* L) { return withOther<&Vector::dist>(L, "dist"); }},
    {"distsq", [](lua_State* L) { return withOther<&Vector::distsq>(L, "distsq"); }},
    {"angle", [](lua_State* L) { return measure<&Vector::angle>(L, "angle"); }},
    {"rotation", [](lua_State* L) { return measure<&Vector::rotation>(L, "rotation"); }},
    {"sum", [](lua_State* L) { return measure<&Vector::sum>(L, "sum"); }},
};

} // namespace

void registerPhysicsVector(lua_State* L)
{
    registerPhysicsClass(L, kVector, "SGObject", std::begin(kVectorFunctions), std::end(kVectorFunctions));
}

} // namespace engine2d
