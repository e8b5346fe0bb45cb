#pragma once

struct lua_State;

// Opens the script module "Studio" in the state: the armature, widget, component, reader,
// UI action, rich text and timeline classes and the widget constants, straight into the
// global table. Called once per state by the Lua stack, after the Engine2d module. Returns 1.
// Defined in the generated module unit (studio/Studio.pkg).
int registerStudioModule(lua_State* L);

namespace engine2d
{

// Adds the hand-written Studio functions to the classes the Studio module made: the armature
// animation's event handlers, the data manager's asynchronous loading, the widget touch and
// check box handlers, the variables that show an object as its second base (the armature's
// __SGBlendProtocol__, the scroll and page views' __UIScrollInterface__, the controller's
// __SGInputDelegate__), the scene reader's purge, and widget classes whose new, new_local and
// call initialise what they construct. A class that is missing gets nothing. Also routes the
// trigger lists of scenes to the Lua engine. Returns 0.
int registerStudioListeners(lua_State* L);

} // namespace engine2d
