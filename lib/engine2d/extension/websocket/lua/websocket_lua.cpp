/*
 * Exposes native sockets to Lua scripts as the class WebSocket. The three create functions gather
 * a URL and optional protocols and go through pushNewSocket, which starts the socket and hands it
 * to Lua; from then on Lua owns it, and collect deletes it. The methods check their arguments with
 * ToluaArgs, look up the native object and forward the call when there is one.
 * registerWebSocketModule publishes functions and constants, and has to run before a script can
 * use the class.
 */
#include "extension/websocket/lua/websocket_lua.h"

#include "core/base/SGArray.h"
#include "core/base/SGString.h"
#include "extension/websocket/lua/LuaWebSocket.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/binding_kit.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace engine2d
{

namespace
{

constexpr char kSocketClass[] = "WebSocket";

// Largest binary message a script may build from a table.
constexpr int kMaxTableMessageBytes = 16 * 1024 * 1024;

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

// Shared end of the create functions. A null url counts as empty text. Null protocols means the
// caller named none, while an empty list is still passed on as a list. The vector lives in the
// caller's frame and is valid only until this call returns.
int pushNewSocket(lua_State* L, const char* url, const std::vector<std::string>* protocols)
{
    auto* socket = new LuaWebSocket();
    // The socket is returned even when its worker does not start: it stays connecting.
    socket->init(socket, url != nullptr ? url : "", protocols);
    // Ownership passes to Lua here: nothing in this function deletes the socket, collect does.
    pushToluaOwned(L, socket, kSocketClass);
    return 1;
}

int create(lua_State* L)
{
    ToluaArgs args(L, "create");
    args.classTable(kSocketClass).string().require();
    return pushNewSocket(L, args.textAt(2), nullptr);
}

int createByAProtocol(lua_State* L)
{
    ToluaArgs args(L, "createByAProtocol");
    args.classTable(kSocketClass).string().string().require();
    // The fallback text matters because a std::string must not be built from a null pointer. The
    // list has exactly one entry either way.
    const std::vector<std::string> protocols = {args.textAt(3, "")};
    return pushNewSocket(L, args.textAt(2), &protocols);
}

int createByProtocolArray(lua_State* L)
{
    ToluaArgs args(L, "createByProtocolArray");
    args.classTable(kSocketClass).kinds("su").require();
    std::vector<std::string> protocols;
    if (auto* array = args.objectAt<SGArray>(3))
    {
        for (unsigned int i = 0; i < array->count(); ++i)
        {
            // The cast yields null for a null element or one of another class, so such entries are
            // skipped and the rest keep their order.
            if (auto* text = dynamic_cast<SGString*>(array->objectAtIndex(i)))
            {
                protocols.emplace_back(text->getCString());
            }
        }
    }
    return pushNewSocket(L, args.textAt(2), &protocols);
}

// The methods take a nil self, or the value of a collected socket, silently: they do nothing
// and getReadyState answers -1.

int getReadyState(lua_State* L)
{
    ToluaArgs args(L, "getReadyState");
    args.selfOrNull(kSocketClass).require();
    auto* self = args.selfObject<LuaWebSocket>();
    lua_pushnumber(L, self != nullptr ? self->getReadyState() : -1);
    return 1;
}

int sendTextMsg(lua_State* L)
{
    ToluaArgs args(L, "sendTextMsg");
    args.selfOrNull(kSocketClass).string().require();
    auto* self = args.selfObject<LuaWebSocket>();
    const char* text = args.textAt(2);
    // Text is handed over without a length, so it ends at the first zero byte; data containing
    // zeros belongs in sendBinaryStringMsg.
    if (self != nullptr && text != nullptr && text[0] != '\0')
    {
        self->sendTextMessage(text);
    }
    return 0;
}

int sendBinaryStringMsg(lua_State* L)
{
    ToluaArgs args(L, "sendBinaryStringMsg");
    args.selfOrNull(kSocketClass).string().require();
    auto* self = args.selfObject<LuaWebSocket>();
    size_t length = 0;
    // Asking for the length keeps embedded zero bytes. The pointer belongs to the Lua string,
    // which stays alive at index 2 during the call.
    const char* bytes = lua_tolstring(L, 2, &length);
    if (self != nullptr && bytes != nullptr && length > 0)
    {
        self->sendBinaryMessage(reinterpret_cast<const unsigned char*>(bytes), length);
    }
    return 0;
}

// socket:sendBinaryMsg(bytes, length): the first length entries of the table, each taken
// modulo 256.
int sendBinaryMsg(lua_State* L)
{
    ToluaArgs args(L, "sendBinaryMsg");
    args.selfOrNull(kSocketClass).kinds("tn").require();
    auto* self = args.selfObject<LuaWebSocket>();
    const lua_Number wanted = args.numberAt(3);
    // The negated comparison turns away NaN along with zero, negatives and fractions below 1.
    if (self == nullptr || !(wanted >= 1))
    {
        return 0;
    }
    // Checked before the cast to int, which is undefined for a number outside int's range, and
    // before the vector is allocated. A length of 16777216 still passes.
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
        // A nil entry reads as 0 and fractions are cut: 300 becomes 44, -1 becomes 255 and 65.9
        // becomes 65.
        bytes[static_cast<size_t>(i - 1)] =
            static_cast<unsigned char>(static_cast<long long>(lua_tonumber(L, -1)) & 0xff);
        lua_pop(L, 1);
    }
    self->sendBinaryMessage(bytes.data(), bytes.size());
    return 0;
}

int close(lua_State* L)
{
    ToluaArgs args(L, "close");
    args.selfOrNull(kSocketClass).require();
    if (auto* self = args.selfObject<LuaWebSocket>())
    {
        self->close();
    }
    return 0;
}

// socket:registerScriptHandler(function, type): replaces the type's handler.
int registerScriptHandler(lua_State* L)
{
    ToluaArgs args(L, "registerScriptHandler");
    args.selfOrNull(kSocketClass).kinds("fn").require();
    if (auto* self = args.selfObject<LuaWebSocket>())
    {
        // The function is stored only when a socket can take it, so a nil self leaves no stored
        // reference behind.
        self->registerScriptHandler(args.int32At(3), storeScriptHandler(L, 2));
    }
    return 0;
}

int unregisterScriptHandler(lua_State* L)
{
    ToluaArgs args(L, "unregisterScriptHandler");
    args.selfOrNull(kSocketClass).number().require();
    if (auto* self = args.selfObject<LuaWebSocket>())
    {
        self->unregisterScriptHandler(args.int32At(2));
    }
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"create", create},
    {"createByAProtocol", createByAProtocol},
    {"createByProtocolArray", createByProtocolArray},
    {"getReadyState", getReadyState},
    {"sendTextMsg", sendTextMsg},
    {"sendBinaryStringMsg", sendBinaryStringMsg},
    {"close", close},
    {"registerScriptHandler", registerScriptHandler},
    {"unregisterScriptHandler", unregisterScriptHandler},
    {"sendBinaryMsg", sendBinaryMsg},
};

const ScriptConstant kConstants[] = {
    {"kStateConnecting", extension::kStateConnecting},
    {"kStateOpen", extension::kStateOpen},
    {"kStateClosing", extension::kStateClosing},
    {"kStateClosed", extension::kStateClosed},
    {"kWebSocketScriptHandlerOpen", kWebSocketScriptHandlerOpen},
    {"kWebSocketScriptHandlerMessage", kWebSocketScriptHandlerMessage},
    {"kWebSocketScriptHandlerClose", kWebSocketScriptHandlerClose},
    {"kWebSocketScriptHandlerError", kWebSocketScriptHandlerError},
};

const ToluaType kTypes[] = {{kSocketClass, typeid(extension::WebSocket)}};

} // namespace

int registerWebSocketModule(lua_State* L)
{
    // The type is declared before the class that uses it. Constants and class go between begin and
    // end, where the null module name stands for the global table.
    tolua_open(L);
    declareToluaTypes(L, kTypes);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    setToluaConstants(L, kConstants);
    registerToluaClass(L, {kSocketClass, "", collect, kFunctions, {}});
    tolua_endmodule(L);
    return 1;
}

} // namespace engine2d
