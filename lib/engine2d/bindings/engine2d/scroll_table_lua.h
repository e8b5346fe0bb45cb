#pragma once

struct lua_State;

namespace engine2d
{

// Adds to the SGScrollView, SGTableView and SGTableViewCell class tables what scripts need to
// drive them: registerScriptHandler (installing a delegate that forwards to the handlers the
// view keeps by event kind), setDataSource, create and new. Safe to run twice.
int registerScrollTableAdditions(lua_State* L);

} // namespace engine2d
