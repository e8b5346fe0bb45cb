#include "services/lua/extra_lua.h"

#include "core/base/TypeInfo.h"
#include "services/crypto/SGCrypto.h"
#include "services/lua/extra_lua_parts.h"
#include "services/native/SGNative.h"
#include "services/native/SGNativeDesktop.h"
#include "services/network/Reachability.h"
#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <typeinfo>

namespace engine2d
{

namespace
{

struct Constant
{
    const char* name;
    int value;
};

void registerConstants(lua_State* L, std::initializer_list<Constant> constants)
{
    for (const Constant& constant : constants)
    {
        tolua_constant(L, constant.name, constant.value);
    }
}

void setNumberField(lua_State* L, const char* name, double value)
{
    lua_pushnumber(L, static_cast<float>(value));
    lua_setfield(L, -2, name);
}

// Calls a listener with one table, on the shared engine's stack.
template <typename FillTable> void callListener(int handler, FillTable&& fill)
{
    SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
    lua_State* L = stack->getLuaState();
    stack->clearStack();
    lua_newtable(L);
    fill(L);
    stack->callFunctionByHandler(handler, 1);
    stack->clearStack();
}

void callHttpListener(int handler, const extra::SGHTTPRequestEvent& event)
{
    callListener(handler,
                 [&event](lua_State* L)
                 {
                     lua_pushstring(L, event.name);
                     lua_setfield(L, -2, "name");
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

template <typename T> void registerTypeName(const char* luaName)
{
    toluafix_register_type_name(hashTypeInfoName(typeid(T)), luaName);
}

} // namespace

int registerExtraModule(lua_State* L)
{
    tolua_open(L);
    for (const char* type : {"SGNetwork", "SGObject", "SGHTTPRequest", "SGCrypto", "SGNative"})
    {
        tolua_usertype(L, type);
    }
    registerTypeName<extra::SGNetwork>("SGNetwork");
    registerTypeName<SGObject>("SGObject");
    registerTypeName<extra::SGHTTPRequest>("SGHTTPRequest");
    registerTypeName<extra::SGCrypto>("SGCrypto");
    registerTypeName<extra::SGNative>("SGNative");

    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "SGCrypto", "SGCrypto", "", nullptr);
    tolua_beginmodule(L, "SGCrypto");
    registerCryptoFunctions(L);
    tolua_endmodule(L);
    tolua_cclass(L, "SGNative", "SGNative", "", nullptr);
    tolua_beginmodule(L, "SGNative");
    registerNativeFunctions(L);
    tolua_endmodule(L);
    registerConstants(
        L, {{"kSGHTTPRequestMethodGET", extra::kSGHTTPRequestMethodGET},
            {"kSGHTTPRequestMethodPOST", extra::kSGHTTPRequestMethodPOST},
            {"kSGHTTPRequestAcceptEncodingIdentity", extra::kSGHTTPRequestAcceptEncodingIdentity},
            {"kSGHTTPRequestAcceptEncodingGzip", extra::kSGHTTPRequestAcceptEncodingGzip},
            {"kSGHTTPRequestAcceptEncodingDeflate", extra::kSGHTTPRequestAcceptEncodingDeflate},
            {"kSGHTTPRequestStateIdle", extra::kSGHTTPRequestStateIdle},
            {"kSGHTTPRequestStateCleared", extra::kSGHTTPRequestStateCleared},
            {"kSGHTTPRequestStateInProgress", extra::kSGHTTPRequestStateInProgress},
            {"kSGHTTPRequestStateCompleted", extra::kSGHTTPRequestStateCompleted},
            {"kSGHTTPRequestStateCancelled", extra::kSGHTTPRequestStateCancelled},
            {"kSGHTTPRequestStateFailed", extra::kSGHTTPRequestStateFailed}});
    tolua_cclass(L, "SGHTTPRequest", "SGHTTPRequest", "SGObject", nullptr);
    tolua_beginmodule(L, "SGHTTPRequest");
    registerHttpRequestFunctions(L);
    tolua_endmodule(L);
    registerConstants(
        L, {{"kSGNetworkStatusNotReachable", extra::kSGNetworkStatusNotReachable},
            {"kSGNetworkStatusReachableViaWiFi", extra::kSGNetworkStatusReachableViaWiFi},
            {"kSGNetworkStatusReachableViaWWAN", extra::kSGNetworkStatusReachableViaWWAN}});
    tolua_cclass(L, "SGNetwork", "SGNetwork", "", nullptr);
    tolua_beginmodule(L, "SGNetwork");
    registerNetworkFunctions(L);
    tolua_endmodule(L);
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
