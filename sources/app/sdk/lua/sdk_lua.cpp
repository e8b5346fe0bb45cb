// The SDK facade's script functions: login, logout, payment and the user centre.
#include "app/sdk/lua/sdk_lua.h"

#include "app/sdk/SdkFacade.h"
#include "app/sdk/SdkResultSink.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/log/SGLog.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/listeners.h"
#include "scripting/lua/kit/run_guarded.h"
#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

#include <map>
#include <string>

namespace app
{

namespace
{

SdkFacade& facade()
{
    return SdkFacade::getInstance();
}

// Calls the script function a handler id names with the result code and texts (a null text
// is nil) on the active Lua engine. A script error in the handler stays in the script host.
class ScriptSdkResults : public SdkResultSink
{
public:
    void onResult(int handler, int code, std::initializer_list<const char*> texts) override
    {
        engine2d::SGScriptEngineProtocol* engine =
            engine2d::SGScriptEngineHolder::sharedHolder()->getScriptEngine();
        if (engine == nullptr || engine->getScriptType() != engine2d::kScriptTypeLua)
        {
            engine2d::SGLogWarning("sdk: result %d dropped, no Lua engine is active", code);
            return;
        }
        engine2d::SGLuaStack* stack = static_cast<engine2d::SGLuaEngine*>(engine)->getLuaStack();
        // This may run inside a script call (a logout answered at once): leave its stack as
        // found.
        lua_State* L = stack->getLuaState();
        const int top = lua_gettop(L);
        stack->pushInt(code);
        for (const char* text : texts)
        {
            if (text != nullptr)
            {
                stack->pushString(text);
            }
            else
            {
                lua_pushnil(L);
            }
        }
        stack->callFunctionByHandler(handler, 1 + static_cast<int>(texts.size()));
        lua_settop(L, top);
    }
};

// The C function of a body: a C++ exception from the SDK becomes a Lua error naming the
// function as registered.
template <lua_CFunction kBody> int guarded(lua_State* L)
{
    return engine2d::runGuarded(L, engine2d::functionName(L), [L] { return kBody(L); });
}

int pushInteger(lua_State* L, int value)
{
    lua_pushinteger(L, value);
    return 1;
}

int gameLogin(lua_State*)
{
    facade().login();
    return 0;
}

int gameLogout(lua_State*)
{
    facade().logout();
    return 0;
}

int getLoginType(lua_State* L)
{
    return pushInteger(L, facade().getLoginType());
}

int setLoginCallBack(lua_State* L)
{
    if (!lua_isfunction(L, 1))
    {
        return 0;
    }
    // The handler stored before stays stored: scripts may still call it by its id.
    const int handler = engine2d::storeScriptHandler(L, 1);
    facade().setLoginCallBack(handler);
    return pushInteger(L, handler);
}

// Replaces a pay handler: the previous function is released, a non-function stores -1, and
// the argument is handed back.
template <int (SdkFacade::*get)() const, void (SdkFacade::*set)(int)>
int setPayCallBack(lua_State* L)
{
    int handler = (facade().*get)();
    engine2d::replaceScriptHandler(L, 1, handler, -1);
    (facade().*set)(handler);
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

int gamePay(lua_State* L)
{
    if (lua_gettop(L) == 0 || !lua_istable(L, -1))
    {
        engine2d::SGLogError("[Error] NetIOGamePay : params is not table");
        return 0;
    }
    const int table = lua_gettop(L);
    std::map<std::string, std::string> params;
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        const int valueType = lua_type(L, -1);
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
        lua_pop(L, 1);
    }
    facade().pay(params);
    lua_pushvalue(L, table);
    return 1;
}

int enterSdkUserCenter(lua_State*)
{
    facade().enterUserCenter();
    return 0;
}

int getSdkUserCenterName(lua_State* L)
{
    const char* name = facade().getUserCenterName();
    if (name == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushstring(L, name);
    }
    return 1;
}

int getSdkId(lua_State* L)
{
    return pushInteger(L, facade().getSdkId());
}

int getLogoTime(lua_State* L)
{
    pushInteger(L, facade().getLogoTime1());
    pushInteger(L, facade().getLogoTime2());
    pushInteger(L, facade().getLogoTime3());
    return 3;
}

int doNothing(lua_State*)
{
    return 0;
}

const engine2d::ScriptFunction kSdkFunctions[] = {
    {"__NetIOGameLogin", guarded<gameLogin>},
    {"__NetIOGameLogout", guarded<gameLogout>},
    {"__NetIOGetLoginType", guarded<getLoginType>},
    {"__NetIOSetLoginCallBack", guarded<setLoginCallBack>},
    {"__NetIOSetPaySucceedCallBack",
     guarded<setPayCallBack<&SdkFacade::getPaySucceedCallBack,
                            &SdkFacade::setPaySucceedCallBack>>},
    {"__NetIOSetPayFailedCallBack",
     guarded<setPayCallBack<&SdkFacade::getPayFailedCallBack, &SdkFacade::setPayFailedCallBack>>},
    {"__NetIOGamePay", guarded<gamePay>},
    {"__reLoadLoacalLuaFile", guarded<doNothing>},
    {"__NetIOEnterSdkUserCenter", guarded<enterSdkUserCenter>},
    {"__NetIOGetSdkUserCenterName", guarded<getSdkUserCenterName>},
    {"__NetIOGetSdkId", guarded<getSdkId>},
    {"__NetIOGetLogoTime", guarded<getLogoTime>},
};

} // namespace

int registerSdkFunctions(lua_State* L)
{
    static ScriptSdkResults results;
    facade().setResultSink(&results);
    engine2d::setGlobalFunctions(L, kSdkFunctions, engine2d::FunctionNaming::kNamed);
    return 0;
}

} // namespace app
