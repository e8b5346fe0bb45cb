#include "scripting/lua/helper_func_lua.h"

#include "core/base/TypeInfo.h"
#include "core/platform/CQHelperFunc.h"
#include "scripting/lua/lua_guard.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <memory>
#include <typeinfo>

namespace engine2d
{

namespace
{

// CQHelperFunc:getFileData(path): the file's bytes as one string, zero bytes included, or no
// value for a missing or empty file. Called with a dot, with a non-string path or with more
// arguments, it raises the function's argument error.
int getFileData(lua_State* L)
{
    tolua_Error error;
    if (!tolua_isusertable(L, 1, "CQHelperFunc", 0, &error) || !tolua_isstring(L, 2, 0, &error) ||
        !tolua_isnoobj(L, 3, &error))
    {
        tolua_error(L, "#ferror in function 'getFileData'.", &error);
        return 0;
    }
    const char* path = tolua_tostring(L, 2, nullptr);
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
    toluafix_register_type_name(hashTypeInfoName(typeid(CQHelperFunc)), "CQHelperFunc");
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
