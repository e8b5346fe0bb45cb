/*
 * Passes a socket's events to the Lua functions whose handler ids are kept in a map by event type.
 * Open, close, error and text message events reach the script engine as one string, empty for open
 * and close, while a binary message is pushed onto the Lua stack as bytes and a length. An event
 * whose type has no handler is dropped.
 */
#include "extension/websocket/lua/LuaWebSocket.h"

#include "core/base/SGScriptEngineHolder.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

namespace engine2d
{

LuaWebSocket::~LuaWebSocket()
{
    // The four handler types run from 0 to 3 without a gap, so counting through them reaches each
    // one.
    for (int type = kWebSocketScriptHandlerOpen; type <= kWebSocketScriptHandlerError; ++type)
    {
        unregisterScriptHandler(type);
    }
}

void LuaWebSocket::registerScriptHandler(int type, int handler)
{
    unregisterScriptHandler(type);
    m_handlers[type] = handler;
}

void LuaWebSocket::unregisterScriptHandler(int type)
{
    const auto found = m_handlers.find(type);
    if (found == m_handlers.end())
    {
        return;
    }
    releaseScriptHandler(found->second);
    m_handlers.erase(found);
}

int LuaWebSocket::handlerFor(int type) const
{
    const auto found = m_handlers.find(type);
    // Zero stands for no handler, and both callers test for it before calling into Lua.
    return found != m_handlers.end() ? found->second : 0;
}

void LuaWebSocket::callWithText(int type, const char* text)
{
    const int handler = handlerFor(type);
    SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
    if (handler != 0 && engine != nullptr)
    {
        engine->handleGenericEvent(handler, text, nullptr, nullptr);
    }
}

void LuaWebSocket::onOpen(extension::WebSocket*)
{
    callWithText(kWebSocketScriptHandlerOpen, "");
}

void LuaWebSocket::onMessage(extension::WebSocket*, const Data& data)
{
    if (!data.isBinary)
    {
        // Text travels as a bare pointer, which relies on the zero byte that follows a text
        // message's bytes.
        callWithText(kWebSocketScriptHandlerMessage, data.bytes);
        return;
    }
    const int handler = handlerFor(kWebSocketScriptHandlerMessage);
    if (handler == 0)
    {
        return;
    }
    SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
    const LuaStackTopScope keepTop(*stack);
    lua_State* L = stack->getLuaState();
    // The explicit length keeps zero bytes inside the data: the bytes 1, 0, 2 arrive as a string
    // of length 3, with the number 3 as second argument.
    lua_pushlstring(L, data.bytes, static_cast<size_t>(data.length));
    lua_pushnumber(L, data.length);
    stack->callFunctionByHandler(handler, 2);
}

void LuaWebSocket::onClose(extension::WebSocket*)
{
    callWithText(kWebSocketScriptHandlerClose, "");
}

void LuaWebSocket::onError(extension::WebSocket*, ErrorCode error)
{
    const char* text = error == kErrorTimeout             ? "timeout"
                       : error == kErrorConnectionFailure ? "connection"
                                                          : "unknown";
    callWithText(kWebSocketScriptHandlerError, text);
}

} // namespace engine2d
