#include "net/lua/netio_lua.h"

#include "net/MarshalException.h"
#include "net/lua/NetIOStreams.h"
#include "net/lua/SdkFacade.h"
#include "net/lua/netio_functions.h"

#include "scripting/lua/lua_guard.h"

#include <lua.hpp>

#include <stdexcept>
#include <string>

namespace
{

std::string describeReadFailure(const GNET::Marshal::Exception& error)
{
    std::string text = error.what();
    while (!text.empty() && text.back() == '\n')
    {
        text.pop_back();
    }
    return "unmarshal: " + (text.empty() ? std::string("malformed or truncated value") : text);
}

// The one C function behind every global; its upvalue names the function to run.
int callScriptFunction(lua_State* L)
{
    const auto* function =
        static_cast<const netio::ScriptFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    return engine2d::runGuarded(L, function->name,
                                [&]() -> int
                                {
                                    netio::NetIOArgs args(L, function->name);
                                    try
                                    {
                                        return function->body(args);
                                    }
                                    catch (const GNET::Marshal::Exception& error)
                                    {
                                        throw std::runtime_error(describeReadFailure(error));
                                    }
                                });
}

void registerFunctions(lua_State* L, const std::vector<netio::ScriptFunction>& functions)
{
    for (const netio::ScriptFunction& function : functions)
    {
        lua_pushlightuserdata(L, const_cast<netio::ScriptFunction*>(&function));
        lua_pushcclosure(L, callScriptFunction, 1);
        lua_setglobal(L, function.name);
    }
}

} // namespace

int registerNetIOModule(lua_State* L)
{
    if (L == nullptr)
    {
        return 0;
    }
    registerFunctions(L, netio::getSessionFunctions());
    registerFunctions(L, netio::getMarshalFunctions());
    registerFunctions(L, netio::getSdkFunctions());
    return 1;
}

void resetNetIOModule()
{
    netio::NetIOStreams::getInstance().reset();
    SdkFacade::getInstance().reset();
}
