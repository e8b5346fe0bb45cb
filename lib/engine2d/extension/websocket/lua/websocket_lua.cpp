#include "extension/websocket/lua/websocket_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGString.h"
#include "core/base/TypeInfo.h"
#include "extension/websocket/lua/LuaWebSocket.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine2d
{

namespace
{

// Largest binary message a script may build from a table.
constexpr int kMaxTableMessageBytes = 16 * 1024 * 1024;

// A method's self after its arguments were checked; null for a nil self, which the methods
// take silently.
LuaWebSocket* method(lua_State* L, const char* name, const char* kinds)
{
    requireToluaArgs(L, "WebSocket", false, name, kinds);
    return static_cast<LuaWebSocket*>(tolua_tousertype(L, 1, nullptr));
}

// Forgets the value before deleting the socket, so a value that outlives its collection (a
// script calling the collector itself) reads as a nil self, and a socket made later at the
// same address gets a value of its own.
int collect(lua_State* L)
{
    auto* socket = static_cast<LuaWebSocket*>(tolua_tousertype(L, 1, nullptr));
    forgetBoundValue(L, 1);
    delete socket;
    return 0;
}

int pushNewSocket(lua_State* L, const char* url, const std::vector<std::string>* protocols)
{
    auto* socket = new LuaWebSocket();
    // The socket is returned even when its worker does not start: it stays connecting.
    socket->init(socket, url != nullptr ? url : "", protocols);
    tolua_pushusertype(L, socket, "WebSocket");
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int create(lua_State* L)
{
    requireToluaArgs(L, "WebSocket", true, "create", "s");
    return pushNewSocket(L, lua_tostring(L, 2), nullptr);
}

int createByAProtocol(lua_State* L)
{
    requireToluaArgs(L, "WebSocket", true, "createByAProtocol", "ss");
    const char* protocol = lua_tostring(L, 3);
    const std::vector<std::string> protocols = {protocol != nullptr ? protocol : ""};
    return pushNewSocket(L, lua_tostring(L, 2), &protocols);
}

int createByProtocolArray(lua_State* L)
{
    requireToluaArgs(L, "WebSocket", true, "createByProtocolArray", "su");
    std::vector<std::string> protocols;
    if (auto* array = static_cast<SGArray*>(tolua_tousertype(L, 3, nullptr)))
    {
        for (unsigned int i = 0; i < array->count(); ++i)
        {
            if (auto* text = dynamic_cast<SGString*>(array->objectAtIndex(i)))
            {
                protocols.emplace_back(text->getCString());
            }
        }
    }
    return pushNewSocket(L, lua_tostring(L, 2), &protocols);
}

int getReadyState(lua_State* L)
{
    LuaWebSocket* self = method(L, "getReadyState", "");
    lua_pushnumber(L, self != nullptr ? self->getReadyState() : -1);
    return 1;
}

int sendTextMsg(lua_State* L)
{
    LuaWebSocket* self = method(L, "sendTextMsg", "s");
    const char* text = lua_tostring(L, 2);
    if (self != nullptr && text != nullptr && text[0] != '\0')
    {
        self->sendTextMessage(text);
    }
    return 0;
}

int sendBinaryStringMsg(lua_State* L)
{
    LuaWebSocket* self = method(L, "sendBinaryStringMsg", "s");
    size_t length = 0;
    const char* bytes = lua_tolstring(L, 2, &length);
    if (self != nullptr && bytes != nullptr && length > 0)
    {
        self->sendBinaryMessage(reinterpret_cast<const unsigned char*>(bytes), length);
    }
    return 0;
}

int sendBinaryMsg(lua_State* L)
{
    LuaWebSocket* self = method(L, "sendBinaryMsg", "tn");
    const lua_Number wanted = lua_tonumber(L, 3);
    if (self == nullptr || !(wanted >= 1))
    {
        return 0;
    }
    if (wanted > kMaxTableMessageBytes)
    {
        return luaL_error(L, "sendBinaryMsg: a length of %f passes the %d bytes a table may send",
                          wanted, kMaxTableMessageBytes);
    }
    const int length = static_cast<int>(wanted);
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    for (int i = 1; i <= length; ++i)
    {
        lua_rawgeti(L, 2, i);
        bytes[static_cast<size_t>(i - 1)] =
            static_cast<unsigned char>(static_cast<long long>(lua_tonumber(L, -1)) & 0xff);
        lua_pop(L, 1);
    }
    self->sendBinaryMessage(bytes.data(), bytes.size());
    return 0;
}

int close(lua_State* L)
{
    if (LuaWebSocket* self = method(L, "close", ""))
    {
        self->close();
    }
    return 0;
}

int registerScriptHandler(lua_State* L)
{
    LuaWebSocket* self = method(L, "registerScriptHandler", "fn");
    if (self != nullptr)
    {
        self->registerScriptHandler(static_cast<int>(lua_tonumber(L, 3)),
                                    toluafix_store_function(L, 2, 0));
    }
    return 0;
}

int unregisterScriptHandler(lua_State* L)
{
    if (LuaWebSocket* self = method(L, "unregisterScriptHandler", "n"))
    {
        self->unregisterScriptHandler(static_cast<int>(lua_tonumber(L, 2)));
    }
    return 0;
}

} // namespace

int registerWebSocketModule(lua_State* L)
{
    tolua_open(L);
    tolua_usertype(L, "WebSocket");
    toluafix_register_type_name(hashTypeInfoName(typeid(extension::WebSocket)), "WebSocket");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    const std::pair<const char*, int> constants[] = {
        {"kStateConnecting", extension::kStateConnecting},
        {"kStateOpen", extension::kStateOpen},
        {"kStateClosing", extension::kStateClosing},
        {"kStateClosed", extension::kStateClosed},
        {"kWebSocketScriptHandlerOpen", kWebSocketScriptHandlerOpen},
        {"kWebSocketScriptHandlerMessage", kWebSocketScriptHandlerMessage},
        {"kWebSocketScriptHandlerClose", kWebSocketScriptHandlerClose},
        {"kWebSocketScriptHandlerError", kWebSocketScriptHandlerError},
    };
    for (const auto& [name, value] : constants)
    {
        tolua_constant(L, name, value);
    }
    tolua_cclass(L, "WebSocket", "WebSocket", "", collect);
    tolua_beginmodule(L, "WebSocket");
    tolua_function(L, "create", create);
    tolua_function(L, "createByAProtocol", createByAProtocol);
    tolua_function(L, "createByProtocolArray", createByProtocolArray);
    tolua_function(L, "getReadyState", getReadyState);
    tolua_function(L, "sendTextMsg", sendTextMsg);
    tolua_function(L, "sendBinaryStringMsg", sendBinaryStringMsg);
    tolua_function(L, "close", close);
    tolua_function(L, "registerScriptHandler", registerScriptHandler);
    tolua_function(L, "unregisterScriptHandler", unregisterScriptHandler);
    tolua_function(L, "sendBinaryMsg", sendBinaryMsg);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

} // namespace engine2d
