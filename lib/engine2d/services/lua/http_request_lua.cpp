#include "services/lua/extra_lua_parts.h"
#include "services/network/SGHTTPRequest.h"
#include "scripting/lua/engine_object_push.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace engine2d
{

namespace
{

using extra::SGHTTPRequest;

// Checks a method's arguments and returns self; nativeName names the function in the self
// error.
SGHTTPRequest* method(lua_State* L, const char* name, const char* kinds,
                      const char* nativeName = nullptr)
{
    requireToluaArgs(L, "SGHTTPRequest", false, name, kinds);
    auto* self = static_cast<SGHTTPRequest*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr)
    {
        raiseSelfError(L, nativeName != nullptr ? nativeName : name);
    }
    return self;
}

int pushText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int createWithUrl(lua_State* L)
{
    requireToluaArgs(L, "SGHTTPRequest", true, "createWithUrl", "fsN");
    const int listener = toluafix_store_function(L, 2, 0);
    const int methodNumber = static_cast<int>(tolua_tonumber(L, 4, extra::kSGHTTPRequestMethodGET));
    pushHttpRequest(L, SGHTTPRequest::createWithUrl(listener, lua_tostring(L, 3), methodNumber));
    return 1;
}

int setRequestUrl(lua_State* L)
{
    method(L, "setRequestUrl", "s")->setRequestUrl(lua_tostring(L, 2));
    return 0;
}

int getRequestUrl(lua_State* L)
{
    return pushText(L, method(L, "getRequestUrl", "")->getRequestUrl());
}

int addRequestHeader(lua_State* L)
{
    method(L, "addRequestHeader", "s")->addRequestHeader(lua_tostring(L, 2));
    return 0;
}

int addPOSTValue(lua_State* L)
{
    method(L, "addPOSTValue", "ss")->addPOSTValue(lua_tostring(L, 2), lua_tostring(L, 3));
    return 0;
}

int setPOSTData(lua_State* L)
{
    method(L, "setPOSTData", "s")->setPOSTData(lua_tostring(L, 2));
    return 0;
}

int addFormFile(lua_State* L)
{
    SGHTTPRequest* self = method(L, "addFormFile", "ssS");
    self->addFormFile(lua_tostring(L, 2), lua_tostring(L, 3),
                      tolua_tostring(L, 4, "application/octet-stream"));
    return 0;
}

int addFormContents(lua_State* L)
{
    method(L, "addFormContents", "ss")->addFormContents(lua_tostring(L, 2), lua_tostring(L, 3));
    return 0;
}

int setCookieString(lua_State* L)
{
    method(L, "setCookieString", "s")->setCookieString(lua_tostring(L, 2));
    return 0;
}

int getCookieString(lua_State* L)
{
    return pushText(L, method(L, "getCookieString", "")->getCookieString());
}

int setAcceptEncoding(lua_State* L)
{
    SGHTTPRequest* self = method(L, "setAcceptEncoding", "n");
    self->setAcceptEncoding(static_cast<int>(lua_tonumber(L, 2)));
    return 0;
}

int setTimeout(lua_State* L)
{
    method(L, "setTimeout", "n")->setTimeout(static_cast<int>(lua_tonumber(L, 2)));
    return 0;
}

int start(lua_State* L)
{
    tolua_pushboolean(L, method(L, "start", "")->start());
    return 1;
}

int cancel(lua_State* L)
{
    method(L, "cancel", "")->cancel();
    return 0;
}

int getState(lua_State* L)
{
    lua_pushnumber(L, method(L, "getState", "")->getState());
    return 1;
}

int getResponseStatusCode(lua_State* L)
{
    lua_pushnumber(L, method(L, "getResponseStatusCode", "")->getResponseStatusCode());
    return 1;
}

int getResponseHeadersString(lua_State* L)
{
    return pushText(L, method(L, "getResponseHeadersString", "")->getResponseHeadersString());
}

int getResponseString(lua_State* L)
{
    return pushText(L, method(L, "getResponseString", "")->getResponseString());
}

int getResponseData(lua_State* L)
{
    const auto& data = method(L, "getResponseData", "", "getResponseDataLua")->getResponseData();
    lua_settop(L, 0);
    lua_pushlstring(L, reinterpret_cast<const char*>(data.data()), data.size());
    return 1;
}

int getResponseDataLength(lua_State* L)
{
    lua_pushnumber(L, method(L, "getResponseDataLength", "")->getResponseDataLength());
    return 1;
}

int saveResponseData(lua_State* L)
{
    lua_pushnumber(L, method(L, "saveResponseData", "s")->saveResponseData(lua_tostring(L, 2)));
    return 1;
}

int getErrorCode(lua_State* L)
{
    lua_pushnumber(L, method(L, "getErrorCode", "")->getErrorCode());
    return 1;
}

int getErrorMessage(lua_State* L)
{
    return pushText(L, method(L, "getErrorMessage", "")->getErrorMessage());
}

} // namespace

void pushHttpRequest(lua_State* L, void* request)
{
    pushEngineObject(L, static_cast<SGHTTPRequest*>(request), "SGHTTPRequest");
}

void registerHttpRequestFunctions(lua_State* L)
{
    tolua_function(L, "createWithUrl", createWithUrl);
    tolua_function(L, "setRequestUrl", setRequestUrl);
    tolua_function(L, "getRequestUrl", getRequestUrl);
    tolua_function(L, "addRequestHeader", addRequestHeader);
    tolua_function(L, "addPOSTValue", addPOSTValue);
    tolua_function(L, "setPOSTData", setPOSTData);
    tolua_function(L, "addFormFile", addFormFile);
    tolua_function(L, "addFormContents", addFormContents);
    tolua_function(L, "setCookieString", setCookieString);
    tolua_function(L, "getCookieString", getCookieString);
    tolua_function(L, "setAcceptEncoding", setAcceptEncoding);
    tolua_function(L, "setTimeout", setTimeout);
    tolua_function(L, "start", start);
    tolua_function(L, "cancel", cancel);
    tolua_function(L, "getState", getState);
    tolua_function(L, "getResponseStatusCode", getResponseStatusCode);
    tolua_function(L, "getResponseHeadersString", getResponseHeadersString);
    tolua_function(L, "getResponseString", getResponseString);
    tolua_function(L, "getResponseData", getResponseData);
    tolua_function(L, "getResponseDataLength", getResponseDataLength);
    tolua_function(L, "saveResponseData", saveResponseData);
    tolua_function(L, "getErrorCode", getErrorCode);
    tolua_function(L, "getErrorMessage", getErrorMessage);
}

} // namespace engine2d
