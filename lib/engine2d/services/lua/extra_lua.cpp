/*
 * Puts the network, HTTP request, crypto and native service classes with their constants into
 * Lua's global table, and carries events from those services back to script functions.
 * Registration declares the type names, opens the global module, fills it and closes it, then
 * gives the HTTP and alert services a function to call. On an event, that function builds one
 * table and passes it to the script function under the stored handler. Registration works on the
 * state it is given, while events run on the shared engine's stack.
 */
#include "services/lua/extra_lua.h"

#include "services/crypto/SGCrypto.h"
#include "services/lua/extra_lua_parts.h"
#include "services/native/SGNative.h"
#include "services/native/SGNativeDesktop.h"
#include "services/network/Reachability.h"
#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/binding_kit.h"

#include <typeinfo>

namespace engine2d
{

namespace
{

const ToluaType kTypes[] = {
    {"SGNetwork", typeid(extra::SGNetwork)},
    {"SGObject", typeid(SGObject)},
    {"SGHTTPRequest", typeid(extra::SGHTTPRequest)},
    {"SGCrypto", typeid(extra::SGCrypto)},
    {"SGNative", typeid(extra::SGNative)},
};

// Set while the global module is open, so scripts read these as plain globals.
const ScriptConstant kHttpRequestConstants[] = {
    {"kSGHTTPRequestMethodGET", extra::kSGHTTPRequestMethodGET},
    {"kSGHTTPRequestMethodPOST", extra::kSGHTTPRequestMethodPOST},
    {"kSGHTTPRequestAcceptEncodingIdentity", extra::kSGHTTPRequestAcceptEncodingIdentity},
    {"kSGHTTPRequestAcceptEncodingGzip", extra::kSGHTTPRequestAcceptEncodingGzip},
    {"kSGHTTPRequestAcceptEncodingDeflate", extra::kSGHTTPRequestAcceptEncodingDeflate},
    {"kSGHTTPRequestStateIdle", extra::kSGHTTPRequestStateIdle},
    {"kSGHTTPRequestStateCleared", extra::kSGHTTPRequestStateCleared},
    {"kSGHTTPRequestStateInProgress", extra::kSGHTTPRequestStateInProgress},
    {"kSGHTTPRequestStateCompleted", extra::kSGHTTPRequestStateCompleted},
    {"kSGHTTPRequestStateCancelled", extra::kSGHTTPRequestStateCancelled},
    {"kSGHTTPRequestStateFailed", extra::kSGHTTPRequestStateFailed},
};

const ScriptConstant kNetworkConstants[] = {
    {"kSGNetworkStatusNotReachable", extra::kSGNetworkStatusNotReachable},
    {"kSGNetworkStatusReachableViaWiFi", extra::kSGNetworkStatusReachableViaWiFi},
    {"kSGNetworkStatusReachableViaWWAN", extra::kSGNetworkStatusReachableViaWWAN},
};

void setNumberField(lua_State* L, const char* name, double value)
{
    // Narrowing to float keeps 24 significant bits, so whole numbers above 16777216 may be
    // rounded: 16777217 reaches the script as 16777216.
    lua_pushnumber(L, static_cast<float>(value));
    // The value is on top and the table just under it at -2; the call pops the value, leaving the
    // table on top for the next field.
    lua_setfield(L, -2, name);
}

// Calls a listener with one table, on the shared engine's stack.
template <typename FillTable> void callListener(int handler, FillTable&& fill)
{
    SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
    const LuaStackTopScope scope(*stack);
    lua_State* L = stack->getLuaState();
    lua_newtable(L);
    fill(L);
    // The 1 is the argument count: fill must leave just the table on top.
    stack->callFunctionByHandler(handler, 1);
}

void callHttpListener(int handler, const extra::SGHTTPRequestEvent& event)
{
    callListener(handler,
                 [&event](lua_State* L)
                 {
                     lua_pushstring(L, event.name);
                     lua_setfield(L, -2, "name");
                     // Without progress the four fields are left out, so a script reads nil from
                     // them, not 0.
                     if (event.hasProgress)
                     {
                         setNumberField(L, "dltotal", event.dltotal);
                         setNumberField(L, "dlnow", event.dlnow);
                         setNumberField(L, "ultotal", event.ultotal);
                         setNumberField(L, "ulnow", event.ulnow);
                     }
                     pushHttpRequest(L, event.request);
                     lua_setfield(L, -2, "request");
                 });
}

void callAlertListener(int handler, int buttonIndexFromOne)
{
    callListener(handler,
                 [buttonIndexFromOne](lua_State* L)
                 {
                     lua_pushstring(L, "clicked");
                     lua_setfield(L, -2, "action");
                     lua_pushnumber(L, buttonIndexFromOne);
                     lua_setfield(L, -2, "buttonIndex");
                 });
}

} // namespace

int registerExtraModule(lua_State* L)
{
    tolua_open(L);
    // Names come first: the classes registered below use them, with SGObject as the base of
    // SGHTTPRequest.
    declareToluaTypes(L, kTypes);
    tolua_module(L, nullptr, 0);
    // A null name opens the global table itself, which stays the target of the calls up to
    // tolua_endmodule.
    tolua_beginmodule(L, nullptr);
    registerCryptoClass(L);
    registerNativeClass(L);
    setToluaConstants(L, kHttpRequestConstants);
    registerHttpRequestClass(L);
    setToluaConstants(L, kNetworkConstants);
    registerNetworkClass(L);
    tolua_endmodule(L);

    extra::SGHTTPRequest::setListenerCall(callHttpListener);
    extra::SGNativeDesktop::setAlertListenerCall(callAlertListener);
    return 1;
}

int openExtraModule(lua_State* L)
{
    registerExtraModule(L);
    return 1;
}

} // namespace engine2d
