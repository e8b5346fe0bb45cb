#pragma once

struct lua_State;

namespace app
{

// Adds qengine.playVideo(name) and qengine.setPlayVideoCallback(function) to the qengine
// table, made when missing. Open after the qengine module, which sets a new table. Returns 0.
int registerIntroVideoFunctions(lua_State* L);

// Stores the handler id of the script function called, with no arguments, when the intro
// video ends (-1 for none); it stays stored across videos.
// Releases nothing: qengine.setPlayVideoCallback releases the handler it replaces.
void setPlayVideoCallbackHandler(int handler);

} // namespace app
