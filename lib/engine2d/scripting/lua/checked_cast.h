#pragma once

struct lua_State;

namespace engine2d
{

// Makes tolua.cast(object, className) refuse a class the native object is not: the stock cast
// gives any object any class, and a method of that class then reads the object as something
// it is not. A cast to the object's own Lua class or a base of it works as before; so does a
// cast of an engine object (SGObject) to any bound class its native class is or derives from
// at the same address, found by its run-time type. Any other cast of a bound object gives nil
// and logs one line naming both classes. Values the runtime casts without a class (nil, light
// userdata, tables without a bound instance) go to the stock cast unchanged.
// Call after tolua_open and after any other wrapper of tolua.cast.
void openCheckedCast(lua_State* L);

} // namespace engine2d
