#pragma once

#include "extension/websocket/WebSocket.h"

#include <map>

namespace engine2d
{

// Handler types a script registers functions under.
constexpr int kWebSocketScriptHandlerOpen = 0;
constexpr int kWebSocketScriptHandlerMessage = 1;
constexpr int kWebSocketScriptHandlerClose = 2;
constexpr int kWebSocketScriptHandlerError = 3;

// The socket scripts hold: its own delegate, turning each event into a call of the script
// function registered for its type. Owns the handler ids it keeps and releases them. Main
// thread only.
class LuaWebSocket : public extension::WebSocket, public extension::WebSocket::Delegate
{
public:
    ~LuaWebSocket() override;

    // Replaces (and releases) the type's earlier handler.
    void registerScriptHandler(int type, int handler);
    void unregisterScriptHandler(int type);

    void onOpen(extension::WebSocket* socket) override;
    void onMessage(extension::WebSocket* socket, const Data& data) override;
    void onClose(extension::WebSocket* socket) override;
    void onError(extension::WebSocket* socket, ErrorCode error) override;

private:
    int handlerFor(int type) const;
    void callWithText(int type, const char* text);

    std::map<int, int> m_handlers;
};

} // namespace engine2d
