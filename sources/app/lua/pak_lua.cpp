#include "app/lua/pak_lua.h"

#include "app/pak_helpers.h"
#include "core/file_utils/SGFileUtils.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/binding_kit.h"

#include <string>

using engine2d::runGuarded;
using engine2d::SGFileUtils;

namespace app
{

namespace
{

SGFileUtils* fileUtils()
{
    return SGFileUtils::sharedFileUtils();
}

// A path argument (a number is taken as its text) up to its first zero byte; anything else
// raises the argument error naming the function as registered.
std::string stringArgument(lua_State* L, int index)
{
    return engine2d::ScriptArgs(L).text(index);
}

int openLauncherPakFunction(lua_State* L)
{
    return runGuarded(L, "open_launcher_pak",
                      [L]
                      {
                          if (!openLauncherPak())
                          {
                              // Without the writable game pak the start cannot go on: the error
                              // ends the script here, naming the cause, before it runs on paks that
                              // are not mounted; the launch then ends the run.
                              return luaL_error(L, "open_launcher_pak: %s",
                                                getSeedingFailure().c_str());
                          }
                          // The precompiled archive loads only when the paks are mounted; a missing
                          // archive is not an error the scripts see.
                          if (engine2d::SGLuaStack* stack = engine2d::SGLuaStack::fromState(L))
                          {
                              stack->loadChunksFromZip("framework_precompiled.zip");
                          }
                          return 0;
                      });
}

int openGamePakFunction(lua_State* L)
{
    return runGuarded(L, "open_game_pak",
                      []
                      {
                          openGamePak();
                          return 0;
                      });
}

int isFileInPak(lua_State* L)
{
    const std::string name = stringArgument(L, 1);
    return runGuarded(L, "is_file_in_pak",
                      [L, &name]
                      {
                          lua_pushboolean(L, fileUtils()->isFileInPak(name) ? 1 : 0);
                          return 1;
                      });
}

int mergeDataPakFunction(lua_State* L)
{
    const std::string target = stringArgument(L, 1);
    const std::string diff = stringArgument(L, 2);
    const std::string digest =
        lua_isnoneornil(L, 3) ? std::string() : stringArgument(L, 3);
    return runGuarded(L, "merge_data_pak",
                      [&]
                      {
                          lua_pushnumber(L, mergeDataPak(target, diff, digest));
                          return 1;
                      });
}

int moveFile(lua_State* L)
{
    const std::string from = stringArgument(L, 1);
    const std::string to = stringArgument(L, 2);
    return runGuarded(L, "move_file",
                      [&]
                      {
                          lua_pushboolean(L, fileUtils()->renameFile(from, to) == 0 ? 1 : 0);
                          return 1;
                      });
}

int getWritablePath(lua_State* L)
{
    return runGuarded(L, "get_writable_path",
                      [L]
                      {
                          const std::string path = fileUtils()->getWritablePath();
                          lua_pushlstring(L, path.data(), path.size());
                          return 1;
                      });
}

int isFileExist(lua_State* L)
{
    const std::string path = stringArgument(L, 1);
    return runGuarded(L, "is_file_exist",
                      [L, &path]
                      {
                          lua_pushboolean(L, fileUtils()->isFileExist(path) ? 1 : 0);
                          return 1;
                      });
}

const engine2d::ScriptFunction kFunctions[] = {
    {"open_launcher_pak", openLauncherPakFunction},
    {"open_game_pak", openGamePakFunction},
    {"is_file_in_pak", isFileInPak},
    {"merge_data_pak", mergeDataPakFunction},
    {"move_file", moveFile},
    {"get_writable_path", getWritablePath},
    {"is_file_exist", isFileExist},
};

} // namespace

int registerPakFunctions(lua_State* L)
{
    engine2d::setGlobalFunctions(L, kFunctions, engine2d::FunctionNaming::kNamed);
    return 0;
}

} // namespace app
