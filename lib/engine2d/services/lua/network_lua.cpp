/*
 * Lets scripts ask about the connection and create HTTP requests, as calls on the SGNetwork class
 * table. The queries push a boolean or a status number; createHTTPRequest stores the listener and
 * returns a request userdata of the class registered by registerHttpRequestClass, so that class's
 * methods work on it.
 */
#include "services/lua/extra_lua_parts.h"
#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

using extra::SGNetwork;

constexpr char kNetworkClass[] = "SGNetwork";

int isLocalWiFiAvailable(lua_State* L)
{
    ToluaArgs(L, "isLocalWiFiAvailable").classTable(kNetworkClass).require();
    tolua_pushboolean(L, SGNetwork::isLocalWiFiAvailable());
    return 1;
}

int isInternetConnectionAvailable(lua_State* L)
{
    ToluaArgs(L, "isInternetConnectionAvailable").classTable(kNetworkClass).require();
    tolua_pushboolean(L, SGNetwork::isInternetConnectionAvailable());
    return 1;
}

int isHostNameReachable(lua_State* L)
{
    ToluaArgs args(L, "isHostNameReachable");
    args.classTable(kNetworkClass).string().require();
    tolua_pushboolean(L, SGNetwork::isHostNameReachable(args.textAt(2)));
    return 1;
}

// The result is a number to compare with the kSGNetworkStatus globals, not a boolean.
int getInternetConnectionStatus(lua_State* L)
{
    ToluaArgs(L, "getInternetConnectionStatus").classTable(kNetworkClass).require();
    lua_pushnumber(L, SGNetwork::getInternetConnectionStatus());
    return 1;
}

// SGNetwork:createHTTPRequest(listener, url[, method]): a started request.
int createHTTPRequest(lua_State* L)
{
    ToluaArgs args(L, "createHTTPRequest");
    args.classTable(kNetworkClass).kinds("fsN").require();
    // The check above runs first, so slot 2 is known to hold a function before it is stored.
    const int listener = storeScriptHandler(L, 2);
    // Called with a listener and a url only, slot 4 is absent and the method is GET.
    const int method = args.int32At(4, extra::kSGHTTPRequestMethodGET);
    pushHttpRequest(L, SGNetwork::createHTTPRequest(listener, args.textAt(3), method));
    return 1;
}

const ScriptFunction kFunctions[] = {
    {"isLocalWiFiAvailable", isLocalWiFiAvailable},
    {"isInternetConnectionAvailable", isInternetConnectionAvailable},
    {"isHostNameReachable", isHostNameReachable},
    {"getInternetConnectionStatus", getInternetConnectionStatus},
    {"createHTTPRequest", createHTTPRequest},
};

} // namespace

void registerNetworkClass(lua_State* L)
{
    registerToluaClass(L, {kNetworkClass, "", nullptr, kFunctions, {}});
}

} // namespace engine2d
