#include "scripting/lua/helper_func_lua.h"

#include "core/file_utils/CQHelperFunc.h"
#include "scripting/lua/kit/binding_kit.h"

#include <memory>
#include <typeinfo>

namespace engine2d
{

namespace
{

// CQHelperFunc:getFileData(path): the file's bytes as one string, zero bytes included, or no
// value for a missing or empty file (logged once per path and cause). Called with a dot, with a non-string path or with more
// arguments, it raises the function's argument error.
int getFileData(lua_State* L)
{
    ToluaArgs args(L, "getFileData");
    args.classTable("CQHelperFunc").string().require();
    const char* path = args.textAt(2);
    return runGuarded(L, "CQHelperFunc.getFileData",
                      [L, path]()
                      {
                          const ByteBuffer data =
                              CQHelperFunc::readFileData(path, "rb", "CQHelperFunc");
                          if (data.empty())
                          {
                              return 0;
                          }
                          lua_settop(L, 0);
                          lua_pushlstring(L, data.chars(), data.size());
                          return 1;
                      });
}

const ScriptFunction kFunctions[] = {{"getFileData", getFileData}};
const ToluaType kTypes[] = {{"CQHelperFunc", typeid(CQHelperFunc)}};

} // namespace

int registerHelperFuncModule(lua_State* L)
{
    tolua_open(L);
    declareToluaTypes(L, kTypes);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    registerToluaClass(L, {"CQHelperFunc", "", nullptr, kFunctions, {}});
    tolua_endmodule(L);
    return 0;
}

} // namespace engine2d
