#include "services/lua/extra_lua_parts.h"
#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

namespace engine2d
{

namespace
{

using extra::SGNetwork;

void check(lua_State* L, const char* name, const char* kinds)
{
    requireToluaArgs(L, "SGNetwork", true, name, kinds);
}

int isLocalWiFiAvailable(lua_State* L)
{
    check(L, "isLocalWiFiAvailable", "");
    tolua_pushboolean(L, SGNetwork::isLocalWiFiAvailable());
    return 1;
}

int isInternetConnectionAvailable(lua_State* L)
{
    check(L, "isInternetConnectionAvailable", "");
    tolua_pushboolean(L, SGNetwork::isInternetConnectionAvailable());
    return 1;
}

int isHostNameReachable(lua_State* L)
{
    check(L, "isHostNameReachable", "s");
    tolua_pushboolean(L, SGNetwork::isHostNameReachable(lua_tostring(L, 2)));
    return 1;
}

int getInternetConnectionStatus(lua_State* L)
{
    check(L, "getInternetConnectionStatus", "");
    lua_pushnumber(L, SGNetwork::getInternetConnectionStatus());
    return 1;
}

int createHTTPRequest(lua_State* L)
{
    check(L, "createHTTPRequest", "fsN");
    const int listener = toluafix_store_function(L, 2, 0);
    const int method = static_cast<int>(tolua_tonumber(L, 4, extra::kSGHTTPRequestMethodGET));
    pushHttpRequest(L, SGNetwork::createHTTPRequest(listener, lua_tostring(L, 3), method));
    return 1;
}

} // namespace

void registerNetworkFunctions(lua_State* L)
{
    tolua_function(L, "isLocalWiFiAvailable", isLocalWiFiAvailable);
    tolua_function(L, "isInternetConnectionAvailable", isInternetConnectionAvailable);
    tolua_function(L, "isHostNameReachable", isHostNameReachable);
    tolua_function(L, "getInternetConnectionStatus", getInternetConnectionStatus);
    tolua_function(L, "createHTTPRequest", createHTTPRequest);
}

} // namespace engine2d
