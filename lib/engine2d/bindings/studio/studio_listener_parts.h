#pragma once

#include "scripting/lua/kit/binding_kit.h"

// The parts of the hand-written Studio functions, one per concern; registerStudioListeners
// calls each once the Studio module has made its classes. A class that is missing gets nothing.
namespace engine2d
{

// The armature animation's movement and frame handlers, the data manager's asynchronous load.
void registerArmatureListeners(lua_State* L);
// The action timeline's frame-event handler, set and cleared.
void registerTimelineListeners(lua_State* L);
// The widgets' event listeners, the layout parameter's margins, and widget classes whose new,
// new_local and call initialise what they construct.
void registerWidgetListeners(lua_State* L);

// Checks (self of the class, function) and answers self, or raises the function's errors.
template <typename T>
T* selfWithHandler(lua_State* L, const char* className, const char* functionName)
{
    ToluaArgs args(L, functionName);
    args.self(className).function().require();
    return args.selfObject<T>();
}

} // namespace engine2d
