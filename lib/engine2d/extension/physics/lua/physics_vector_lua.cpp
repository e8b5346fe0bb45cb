/*
 * Binds the physics vector to Lua. Most functions come from a few templates, sorted by shape:
 * factories taking one number, measures without arguments, makers of new vectors, and operations
 * with a second vector. The last group accepts that operand as an object or as two numbers and
 * reduces both to one SGPoint before the call. New vectors go back to Lua as engine objects, and
 * getValue answers two plain numbers instead.
 */
#include "extension/physics/lua/physics_lua.h"

#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/lua/physics_accessors_lua.h"
#include "scripting/lua/kit/binding_kit.h"

#include <type_traits>

namespace engine2d
{

namespace
{

constexpr const char* kVector = "SGPhysicsVector";
using Vector = SGPhysicsVector;

// The functions below are named closures: ToluaArgs take the registered name.

// A point, or x and y.
int create(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    // The point form is tried first and must refuse nil, as the pointer is dereferenced in the
    // next statement.
    if (args.classTable(kVector).object("SGPoint", true).matches())
    {
        pushEngineObject(L, Vector::create(*args.objectAt<SGPoint>(2)), kVector);
        return 1;
    }
    args.next().classTable(kVector).number().number().require();
    pushEngineObject(L, Vector::create(args.floatAt(2), args.floatAt(3)), kVector);
    return 1;
}

// Factory is a static function of one float, which covers createForAngle and createForRotation
// with the same check.
template <Vector* (*Factory)(float)> int createFor(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.classTable(kVector).number().require();
    pushEngineObject(L, Factory(args.floatAt(2)), kVector);
    return 1;
}

// Two numbers; two placeholder numbers may follow self.
int getValue(lua_State* L)
{
    // Static, so the cache lives on between calls; it belongs to this function and its one type,
    // kVector.
    static UsertypeCheckCache cache;
    const SGPoint value = pairGetterSelf<Vector>(L, cache, kVector)->getValue();
    return pushPair(L, value.x, value.y);
}

// Chosen by overload for a bool result. Pushed as a number, false would become 0, which Lua treats
// as true.
void pushResult(lua_State* L, bool value)
{
    lua_pushboolean(L, value);
}

// A result type such as int or double would be ambiguous between the two overloads and fail to
// compile, so a new operation of that kind needs its own pushResult.
void pushResult(lua_State* L, float value)
{
    lua_pushnumber(L, value);
}

// The other vector (nil reads as zero), or x and y: the forms tried in that order. In-place
// operations answer nothing; the others their result.
template <auto Operation> int withOther(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    SGPoint other;
    // Nil passes this check, so add(nil) ends here with other left at its default. add(3, 4) fails
    // it, because 3 is no vector, and is read as x and y below.
    if (args.self(kVector).object(kVector).matches())
    {
        const Vector* vector = args.objectAt<Vector>(2);
        if (vector != nullptr)
        {
            other = vector->getValue();
        }
    }
    else
    {
        args.next().self(kVector).number().number().require();
        other = SGPoint(args.floatAt(2), args.floatAt(3));
    }
    Vector* self = args.selfObject<Vector>();
    using Result = decltype((self->*Operation)(0.0f, 0.0f));
    // The branch is settled at compile time, since a void call could not be passed to pushResult.
    // In-place or not is thus read from the member's own return type.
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

template <float (Vector::*Getter)() const> int measure(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kVector).require();
    lua_pushnumber(L, (args.selfObject<Vector>()->*Getter)());
    return 1;
}

// The new vector is returned and self is left as it is, which the const member pointer enforces.
template <Vector* (Vector::*Maker)() const> int make(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kVector).require();
    pushEngineObject(L, (args.selfObject<Vector>()->*Maker)(), kVector);
    return 1;
}

int negate(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kVector).require();
    args.selfObject<Vector>()->negate();
    return 0;
}

int multi(lua_State* L)
{
    ToluaArgs args(L, nullptr);
    args.self(kVector).number().require();
    args.selfObject<Vector>()->multi(args.floatAt(2));
    return 0;
}

// Whether a withOther entry answers a value depends on the C++ return type alone, so changing that
// type also changes what scripts receive.
const ScriptFunction kVectorFunctions[] = {
    {"create", create},
    {"createForAngle", createFor<&Vector::createForAngle>},
    {"createForRotation", createFor<&Vector::createForRotation>},
    guardedFunction<getValue>("getValue"),
    {"equal", withOther<&Vector::equal>},
    {"add", withOther<&Vector::add>},
    {"sub", withOther<&Vector::sub>},
    {"negate", negate},
    {"multi", multi},
    {"dot", withOther<&Vector::dot>},
    {"cross", withOther<&Vector::cross>},
    {"perp", make<&Vector::perp>},
    {"rperp", make<&Vector::rperp>},
    {"rotate", withOther<&Vector::rotate>},
    {"length", measure<&Vector::length>},
    {"lengthsq", measure<&Vector::lengthsq>},
    {"dist", withOther<&Vector::dist>},
    {"distsq", withOther<&Vector::distsq>},
    {"angle", measure<&Vector::angle>},
    {"rotation", measure<&Vector::rotation>},
    {"sum", measure<&Vector::sum>},
};

} // namespace

void registerPhysicsVector(lua_State* L)
{
    registerToluaClass(
        L, {kVector, "SGObject", nullptr, kVectorFunctions, {}, FunctionNaming::kNamed});
}

} // namespace engine2d
