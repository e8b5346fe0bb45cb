#pragma once

struct lua_State;

namespace engine2d
{

// Registers the script class "CQHelperFunc" with its static method getFileData(path): the
// whole file through CQHelperFunc::readFileData (paks, search paths and the sign check) as
// one string; nothing when the file cannot be read or is empty. Returns 0.
int registerHelperFuncModule(lua_State* L);

} // namespace engine2d
