#pragma once

#include "scripting/lua/kit/inline_values.h"

#include <lua.hpp>

namespace engine2d
{

// A class call (SGRect(x, y, width, height)) runs the class's ".call" function through a Lua
// call from the call event, which costs a value made from numbers a third of its time. A class
// whose values live inside their userdata can give its ".call" function a direct form, which the
// call event runs itself: the form checks the arguments as the constructor it stands for does and
// makes the value for a call that constructor takes (and that ".call" would have handed to it);
// for any other call it raises nothing, leaves the stack as it found it and returns -1, and the
// call goes to ".call" as before. A script that puts another function in ".call" gets that
// function called, since the direct form belongs to the registered one only.

// Notes direct as the direct form of the registered function call. Main thread only.
void addDirectClassCall(lua_CFunction call, lua_CFunction direct);

// addDirectClassCall for a class of Value, whose values the direct form makes through
// pushNewValue: only a value that lives inside its userdata, which nothing can throw about.
template <typename Value> void addDirectClassCall(lua_CFunction call, lua_CFunction direct)
{
    if constexpr (kIsHeldInline<Value>)
    {
        addDirectClassCall(call, direct);
    }
}

// The direct form of call; null when it has none.
lua_CFunction directClassCallOf(lua_CFunction call);

// What the last direct form of a class returns for a call it does not take.
inline int declineDirectClassCall(lua_State*)
{
    return -1;
}

} // namespace engine2d
