#include "scripting/lua/helper_func_lua.h"

#include "core/platform/CQHelperFunc.h"
#include "scripting/lua/lua_guard.h"

#include <lua.hpp>
#include <tolua++.h>

#include <memory>

namespace engine2d
{

namespace
{

int getFileData(lua_State* L)
{
    // Called as CQHelperFunc:getFileData(path) the class comes first; a plain call is
    // accepted as well.
    const int pathIndex = lua_istable(L, 1) ? 2 : 1;
    const char* path = luaL_checkstring(L, pathIndex);
    return runGuarded(L, "CQHelperFunc.getFileData",
                      [L, path]()
                      {
                          size_t size = 0;
                          std::unique_ptr<unsigned char[]> data(
                              CQHelperFunc::readFileData(path, "rb", &size));
                          if (!data)
                          {
                              return 0;
                          }
                          lua_settop(L, 0);
                          lua_pushlstring(L, reinterpret_cast<const char*>(data.get()), size);
                          return 1;
                      });
}

} // namespace

int registerHelperFuncModule(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, "CQHelperFunc");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "CQHelperFunc", "CQHelperFunc", "", nullptr);
    tolua_beginmodule(L, "CQHelperFunc");
    tolua_function(L, "getFileData", getFileData);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

} // namespace engine2d
