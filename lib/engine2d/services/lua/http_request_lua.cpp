/*
 * Lets scripts create, set up, run and read HTTP requests through methods on a userdata object. A
 * method's binding checks its arguments with ToluaArgs, takes the native request from stack slot
 * 1, calls it, and returns the number of results it pushed. createWithUrl instead has the class
 * table in slot 1 and stores a listener. The function table near the end links script names to the
 * bindings, and pushHttpRequest is the shared way to hand a request to a script, for new requests
 * and listener events alike.
 */
#include "services/lua/extra_lua_parts.h"
#include "services/network/SGHTTPRequest.h"
#include "scripting/lua/kit/binding_kit.h"

#include <string>

namespace engine2d
{

namespace
{

using extra::SGHTTPRequest;

// Must match the name registerExtraModule declares for the type; argument checks, pushes and
// registration here share it.
constexpr char kRequestClass[] = "SGHTTPRequest";

// Pushes by length, not up to a terminator, so text with zero bytes inside arrives whole; the 1 is
// the caller's result count.
int pushText(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// SGHTTPRequest:createWithUrl(listener, url[, method]): a request not yet started.
int createWithUrl(lua_State* L)
{
    ToluaArgs args(L, "createWithUrl");
    // Slot 1 is the class table, so the letters describe slots 2 to 4: listener, url and the
    // optional method.
    args.classTable(kRequestClass).kinds("fsN").require();
    // Stored only after the check; from here on the number stands for the function, since native
    // code can't hold a Lua value directly.
    const int listener = storeScriptHandler(L, 2);
    // With only a listener and a url given, slot 4 is empty and the method becomes GET.
    const int method = args.int32At(4, extra::kSGHTTPRequestMethodGET);
    pushHttpRequest(L, SGHTTPRequest::createWithUrl(listener, args.textAt(3), method));
    return 1;
}

int setRequestUrl(lua_State* L)
{
    ToluaArgs args(L, "setRequestUrl");
    args.self(kRequestClass).string().require();
    args.selfObject<SGHTTPRequest>()->setRequestUrl(args.textAt(2));
    return 0;
}

int getRequestUrl(lua_State* L)
{
    ToluaArgs args(L, "getRequestUrl");
    args.self(kRequestClass).require();
    return pushText(L, args.selfObject<SGHTTPRequest>()->getRequestUrl());
}

int addRequestHeader(lua_State* L)
{
    ToluaArgs args(L, "addRequestHeader");
    args.self(kRequestClass).string().require();
    args.selfObject<SGHTTPRequest>()->addRequestHeader(args.textAt(2));
    return 0;
}

int addPOSTValue(lua_State* L)
{
    ToluaArgs args(L, "addPOSTValue");
    args.self(kRequestClass).string().string().require();
    args.selfObject<SGHTTPRequest>()->addPOSTValue(args.textAt(2), args.textAt(3));
    return 0;
}

int setPOSTData(lua_State* L)
{
    ToluaArgs args(L, "setPOSTData");
    args.self(kRequestClass).string().require();
    args.selfObject<SGHTTPRequest>()->setPOSTData(args.textAt(2));
    return 0;
}

// request:addFormFile(name, path[, contentType]).
int addFormFile(lua_State* L)
{
    ToluaArgs args(L, "addFormFile");
    // The true marks the last string as optional: addFormFile("log", "a.txt") leaves slot 4 empty
    // and passes application/octet-stream as the content type.
    args.self(kRequestClass).string().string().string(true).require();
    args.selfObject<SGHTTPRequest>()->addFormFile(args.textAt(2), args.textAt(3),
                                                  args.textAt(4, "application/octet-stream"));
    return 0;
}

int addFormContents(lua_State* L)
{
    ToluaArgs args(L, "addFormContents");
    args.self(kRequestClass).string().string().require();
    args.selfObject<SGHTTPRequest>()->addFormContents(args.textAt(2), args.textAt(3));
    return 0;
}

int setCookieString(lua_State* L)
{
    ToluaArgs args(L, "setCookieString");
    args.self(kRequestClass).string().require();
    args.selfObject<SGHTTPRequest>()->setCookieString(args.textAt(2));
    return 0;
}

int getCookieString(lua_State* L)
{
    ToluaArgs args(L, "getCookieString");
    args.self(kRequestClass).require();
    return pushText(L, args.selfObject<SGHTTPRequest>()->getCookieString());
}

int setAcceptEncoding(lua_State* L)
{
    ToluaArgs args(L, "setAcceptEncoding");
    args.self(kRequestClass).number().require();
    args.selfObject<SGHTTPRequest>()->setAcceptEncoding(args.int32At(2));
    return 0;
}

int setTimeout(lua_State* L)
{
    ToluaArgs args(L, "setTimeout");
    args.self(kRequestClass).number().require();
    args.selfObject<SGHTTPRequest>()->setTimeout(args.int32At(2));
    return 0;
}

// The script gets the native result as a boolean. A request from createWithUrl needs this call,
// while one from SGNetwork's createHTTPRequest comes already started.
int start(lua_State* L)
{
    ToluaArgs args(L, "start");
    args.self(kRequestClass).require();
    tolua_pushboolean(L, args.selfObject<SGHTTPRequest>()->start());
    return 1;
}

int cancel(lua_State* L)
{
    ToluaArgs args(L, "cancel");
    args.self(kRequestClass).require();
    args.selfObject<SGHTTPRequest>()->cancel();
    return 0;
}

// The number is to be compared with the kSGHTTPRequestState globals set by registerExtraModule.
int getState(lua_State* L)
{
    ToluaArgs args(L, "getState");
    args.self(kRequestClass).require();
    lua_pushnumber(L, args.selfObject<SGHTTPRequest>()->getState());
    return 1;
}

int getResponseStatusCode(lua_State* L)
{
    ToluaArgs args(L, "getResponseStatusCode");
    args.self(kRequestClass).require();
    lua_pushnumber(L, args.selfObject<SGHTTPRequest>()->getResponseStatusCode());
    return 1;
}

int getResponseHeadersString(lua_State* L)
{
    ToluaArgs args(L, "getResponseHeadersString");
    args.self(kRequestClass).require();
    return pushText(L, args.selfObject<SGHTTPRequest>()->getResponseHeadersString());
}

int getResponseString(lua_State* L)
{
    ToluaArgs args(L, "getResponseString");
    args.self(kRequestClass).require();
    return pushText(L, args.selfObject<SGHTTPRequest>()->getResponseString());
}

// request:getResponseData(): the body's bytes. Its self error names the native function
// scripts know it by, getResponseDataLua.
int getResponseData(lua_State* L)
{
    ToluaArgs args(L, "getResponseData");
    // A null self passes this check, so that the function can raise its own error below under the
    // native name.
    args.selfOrNull(kRequestClass).require();
    auto* request = args.selfObject<SGHTTPRequest>();
    if (request == nullptr)
    {
        return raiseSelfError(L, "getResponseDataLua");
    }
    const auto& data = request->getResponseData();
    // Clears the arguments, so the body is the one value on the stack. The native request pointer
    // was read before this.
    lua_settop(L, 0);
    // The explicit size keeps zero bytes in binary data; an empty body gives an empty string.
    lua_pushlstring(L, reinterpret_cast<const char*>(data.data()), data.size());
    return 1;
}

int getResponseDataLength(lua_State* L)
{
    ToluaArgs args(L, "getResponseDataLength");
    args.self(kRequestClass).require();
    lua_pushnumber(L, args.selfObject<SGHTTPRequest>()->getResponseDataLength());
    return 1;
}

int saveResponseData(lua_State* L)
{
    ToluaArgs args(L, "saveResponseData");
    args.self(kRequestClass).string().require();
    lua_pushnumber(L, args.selfObject<SGHTTPRequest>()->saveResponseData(args.textAt(2)));
    return 1;
}

int getErrorCode(lua_State* L)
{
    ToluaArgs args(L, "getErrorCode");
    args.self(kRequestClass).require();
    lua_pushnumber(L, args.selfObject<SGHTTPRequest>()->getErrorCode());
    return 1;
}

int getErrorMessage(lua_State* L)
{
    ToluaArgs args(L, "getErrorMessage");
    args.self(kRequestClass).require();
    return pushText(L, args.selfObject<SGHTTPRequest>()->getErrorMessage());
}

// Scripts reach the bindings only through these rows; a function added above stays out of their
// sight until it is listed here.
const ScriptFunction kFunctions[] = {
    {"createWithUrl", createWithUrl},
    {"setRequestUrl", setRequestUrl},
    {"getRequestUrl", getRequestUrl},
    {"addRequestHeader", addRequestHeader},
    {"addPOSTValue", addPOSTValue},
    {"setPOSTData", setPOSTData},
    {"addFormFile", addFormFile},
    {"addFormContents", addFormContents},
    {"setCookieString", setCookieString},
    {"getCookieString", getCookieString},
    {"setAcceptEncoding", setAcceptEncoding},
    {"setTimeout", setTimeout},
    {"start", start},
    {"cancel", cancel},
    {"getState", getState},
    {"getResponseStatusCode", getResponseStatusCode},
    {"getResponseHeadersString", getResponseHeadersString},
    {"getResponseString", getResponseString},
    {"getResponseData", getResponseData},
    {"getResponseDataLength", getResponseDataLength},
    {"saveResponseData", saveResponseData},
    {"getErrorCode", getErrorCode},
    {"getErrorMessage", getErrorMessage},
};

} // namespace

// The cast from void* adjusts nothing, so the pointer must have been an SGHTTPRequest* when it
// became void*; one converted from a base class pointer could point at the wrong place.
void pushHttpRequest(lua_State* L, void* request)
{
    pushEngineObject(L, static_cast<SGHTTPRequest*>(request), kRequestClass);
}

void registerHttpRequestClass(lua_State* L)
{
    registerToluaClass(L, {kRequestClass, "SGObject", nullptr, kFunctions, {}});
}

} // namespace engine2d
