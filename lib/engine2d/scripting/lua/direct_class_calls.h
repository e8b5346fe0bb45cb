#pragma once

#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/usertype_check.h"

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

// A direct form's constructors that each take one value of a different class with no base
// never accept the same value: the form remembers, for each of them, the class of the value
// it accepted last, and hands the next value of that class to it without its check. A class's
// checks accept by its metatable alone, so a value whose metatable a check accepted once passes
// it again (usertype_check.h relies on the same). kCount: the constructors of the group.
template <int kCount> struct ValueClassChoices
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* accepted[kCount] = {};
};

// The constructor that accepted a value of the class last, or -1.
template <int kCount>
int chosenConstructor(const ValueClassChoices<kCount>& choices, const lua_State* L,
                      const void* valueClass)
{
    if (valueClass == nullptr || choices.state != L ||
        choices.generation != usertype_check_detail::moduleGeneration)
    {
        return -1;
    }
    for (int i = 0; i < kCount; ++i)
    {
        if (choices.accepted[i] == valueClass)
        {
            return i;
        }
    }
    return -1;
}

// Notes that constructor which accepted a value of the class.
template <int kCount>
void noteChosenConstructor(ValueClassChoices<kCount>& choices, const lua_State* L,
                           const void* valueClass, int which)
{
    if (valueClass == nullptr)
    {
        return;
    }
    if (choices.state != L || choices.generation != usertype_check_detail::moduleGeneration)
    {
        choices = {L, usertype_check_detail::moduleGeneration, {}};
    }
    choices.accepted[which] = valueClass;
}

} // namespace engine2d
