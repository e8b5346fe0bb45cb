// The SDK facade's script functions: login, logout, payment and the user centre.
#include "net/lua/SdkFacade.h"
#include "net/lua/netio_functions.h"

#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace netio
{

namespace
{

// The functions below keep no state of their own; handlers and settings live in this one shared
// instance.
SdkFacade& facade()
{
    return SdkFacade::getInstance();
}

int pushInteger(NetIOArgs& args, int value)
{
    lua_pushinteger(args.state(), value);
    return 1;
}

int gameLogin(NetIOArgs&)
{
    facade().login();
    return 0;
}

int gameLogout(NetIOArgs&)
{
    facade().logout();
    return 0;
}

int getLoginType(NetIOArgs& args)
{
    return pushInteger(args, facade().getLoginType());
}

int setLoginCallBack(NetIOArgs& args)
{
    lua_State* L = args.state();
    // Anything but a function leaves the stored handler in place and returns nothing, unlike the
    // pay handlers, which a non-function clears.
    if (!lua_isfunction(L, 1))
    {
        return 0;
    }
    // The handler stored before stays stored: scripts may still call it by its id.
    const int handler = toluafix_store_function(L, 1, 0);
    facade().setLoginCallBack(handler);
    // The id goes back to the script, which can use it to refer to the stored function later.
    return pushInteger(args, handler);
}

// Replaces a pay handler: the previous function is released, a non-function stores -1, and
// the argument is handed back.
template <int (SdkFacade::*get)() const, void (SdkFacade::*set)(int)>
int setPayCallBack(NetIOArgs& args)
{
    lua_State* L = args.state();
    // The old id has to be read before the setter overwrites it, or its function could no longer
    // be released. The value -1 stands for no handler and is not released.
    const int previous = (facade().*get)();
    if (previous != -1)
    {
        toluafix_release_function(L, previous);
    }
    (facade().*set)(lua_isfunction(L, 1) ? toluafix_store_function(L, 1, 0) : -1);
    // Without arguments there is no slot 1 to copy, so nil is pushed to keep the result count at
    // one.
    if (lua_gettop(L) == 0)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushvalue(L, 1);
    }
    return 1;
}

int gamePay(NetIOArgs& args)
{
    lua_State* L = args.state();
    // The table is taken from the top of the stack, so it is the last argument when a script
    // passes several.
    if (lua_gettop(L) == 0 || !lua_istable(L, -1))
    {
        std::printf("[Error] NetIOGamePay : params is not table\n");
        std::fflush(stdout);
        return 0;
    }
    // The absolute index is kept because the pushes during the traversal would shift -1 to other
    // values.
    const int table = lua_gettop(L);
    std::map<std::string, std::string> params;
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        const int valueType = lua_type(L, -1);
        // Other entries are skipped: {price=6, ok=true, [1]="x"} reaches pay as price = "6" alone.
        // Requiring a text key also keeps lua_tolstring from converting a numeric key in place,
        // which would confuse lua_next.
        if (lua_type(L, -2) == LUA_TSTRING &&
            (valueType == LUA_TSTRING || valueType == LUA_TNUMBER))
        {
            // Numbers become text on a copy, leaving the table's value as it is.
            lua_pushvalue(L, -1);
            size_t keySize = 0;
            size_t valueSize = 0;
            const char* key = lua_tolstring(L, -3, &keySize);
            const char* value = lua_tolstring(L, -1, &valueSize);
            params[std::string(key, keySize)] = std::string(value, valueSize);
            lua_pop(L, 1);
        }
        // Drops the value and keeps the key, which lua_next needs to go on.
        lua_pop(L, 1);
    }
    facade().pay(params);
    // Hands the same table back to the script, not the text map built from it.
    lua_pushvalue(L, table);
    return 1;
}

int enterSdkUserCenter(NetIOArgs&)
{
    facade().enterUserCenter();
    return 0;
}

int getSdkUserCenterName(NetIOArgs& args)
{
    const char* name = facade().getUserCenterName();
    // A null name becomes nil, so the call still returns exactly one value.
    if (name == nullptr)
    {
        lua_pushnil(args.state());
    }
    else
    {
        lua_pushstring(args.state(), name);
    }
    return 1;
}

int getSdkId(NetIOArgs& args)
{
    return pushInteger(args, facade().getSdkId());
}

int getLogoTime(NetIOArgs& args)
{
    pushInteger(args, facade().getLogoTime1());
    pushInteger(args, facade().getLogoTime2());
    pushInteger(args, facade().getLogoTime3());
    // Scripts receive the three times as separate results, in the order pushed.
    return 3;
}

// Keeps a script name callable without any effect.
int doNothing(NetIOArgs&)
{
    return 0;
}

} // namespace

const std::vector<ScriptFunction>& getSdkFunctions()
{
    // Built on the first call and kept, so the returned reference stays valid. The two pay entries
    // share one template and differ in the getter and setter they are given.
    static const std::vector<ScriptFunction> functions = {
        {"__NetIOGameLogin", gameLogin},
        {"__NetIOGameLogout", gameLogout},
        {"__NetIOGetLoginType", getLoginType},
        {"__NetIOSetLoginCallBack", setLoginCallBack},
        {"__NetIOSetPaySucceedCallBack",
         setPayCallBack<&SdkFacade::getPaySucceedCallBack, &SdkFacade::setPaySucceedCallBack>},
        {"__NetIOSetPayFailedCallBack",
         setPayCallBack<&SdkFacade::getPayFailedCallBack, &SdkFacade::setPayFailedCallBack>},
        {"__NetIOGamePay", gamePay},
        {"__reLoadLoacalLuaFile", doNothing},
        {"__NetIOEnterSdkUserCenter", enterSdkUserCenter},
        {"__NetIOGetSdkUserCenterName", getSdkUserCenterName},
        {"__NetIOGetSdkId", getSdkId},
        {"__NetIOGetLogoTime", getLogoTime},
    };
    return functions;
}

} // namespace netio
