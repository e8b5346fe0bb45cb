#pragma once

struct lua_State;

namespace engine2d
{

// Makes every C function that scripts call on this state run inside a border: a
// std::exception leaving the function becomes the Lua error
// "error in function '<name>': <reason>", raised after the catch block is left, with the name
// the script called the function by ("?" when the call gives none). Without it the runtime
// reports only "C++ exception". Lua errors pass through untouched: they are not
// std::exceptions. The border also bounds how deeply C functions nest on the C stack through
// scripts they call back: a call that would go past the limit raises
// "too many nested calls: ..." in the calling script instead of running. Call once, right
// after the state is made.
void installExceptionBorder(lua_State* L);

} // namespace engine2d
