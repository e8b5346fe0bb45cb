-- Script reference of the WebSocket module.
return {
    module = "WebSocket",
    intro = [[
A `WebSocket` is one client connection. `WebSocket:create(url)` starts connecting at once, on a
thread of its own; what happens reaches the script functions registered for the four handler
types, always on the main thread between frames. Send text with `sendTextMsg` and binary data
with `sendBinaryStringMsg` once the open handler ran (`getReadyState()` is `kStateOpen`). The
connection closes with `close()` or when the script drops its last reference.

```lua
local socket = WebSocket:create("ws://127.0.0.1:9/chat")
socket:registerScriptHandler(function()
    socket:sendTextMsg("hello")
end, kWebSocketScriptHandlerOpen)
socket:registerScriptHandler(function(data)
    print("received " .. #data .. " bytes")
end, kWebSocketScriptHandlerMessage)
socket:registerScriptHandler(function()
    print("the connection closed")
end, kWebSocketScriptHandlerClose)
socket:registerScriptHandler(function()
    print("the connection failed")
end, kWebSocketScriptHandlerError)
```
]],
    summary = "WebSocket client connections (ws and wss), each run in the background with its "
        .. "events handed to script handlers on the main thread: each frame, every event "
        .. "that has arrived, in order, for up to 4 ms (the rest on the next frame).",
    classes = {
        {
            name = "WebSocket",
            summary = "A client connection, owned by the script: it closes when collected. The "
                .. "methods do nothing on a nil or collected socket (getReadyState answers -1).",
            functions = {
                {"create", "WebSocket:create(url) -> WebSocket",
                 "Connects to the ws:// or wss:// URL, offering the protocol "
                     .. "\"default-protocol\". The socket is answered at once in the connecting "
                     .. "state; failures come to the error handler."},
                {"createByAProtocol", "WebSocket:createByAProtocol(url, protocol) -> WebSocket",
                 "Connects offering the one sub-protocol."},
                {"createByProtocolArray",
                 "WebSocket:createByProtocolArray(url, protocols) -> WebSocket",
                 "Connects offering the strings of an SGArray as sub-protocols (nil or an empty "
                     .. "array: none)."},
                {"getReadyState", "socket:getReadyState() -> number",
                 "kStateConnecting, kStateOpen, kStateClosing or kStateClosed; -1 for a nil or "
                     .. "collected socket."},
                {"sendTextMsg", "socket:sendTextMsg(text)",
                 "Sends a text message while the socket is open; an empty text sends nothing."},
                {"sendBinaryStringMsg", "socket:sendBinaryStringMsg(bytes)",
                 "Sends the string's bytes as a binary message while open; empty sends nothing."},
                {"sendBinaryMsg", "socket:sendBinaryMsg(byteTable, length)",
                 "Sends the first length entries of the table, each taken modulo 256, as a "
                     .. "binary message; a length under 1 sends nothing, one over 16 MiB raises "
                     .. "an error."},
                {"close", "socket:close()",
                 "Closes the connection (waiting up to a second for the server's answer); the "
                     .. "close handler is called."},
                {"registerScriptHandler", "socket:registerScriptHandler(handler, handlerType)",
                 "Sets the handler of one event type (a kWebSocketScriptHandler constant), "
                     .. "replacing the one before."},
                {"unregisterScriptHandler", "socket:unregisterScriptHandler(handlerType)",
                 "Removes the handler of the event type."},
            },
        },
    },
    constants = {
        {"kStateConnecting", "ready state: connecting"},
        {"kStateOpen", "ready state: open, messages can be sent"},
        {"kStateClosing", "ready state: closing"},
        {"kStateClosed", "ready state: closed"},
        {"kWebSocketScriptHandlerOpen", "handler type: the connection opened"},
        {"kWebSocketScriptHandlerMessage", "handler type: a message arrived"},
        {"kWebSocketScriptHandlerClose", "handler type: the connection closed"},
        {"kWebSocketScriptHandlerError", "handler type: the connection failed"},
    },
    listeners = {
        {"WebSocket:registerScriptHandler", "handler(data[, length])",
         receives = {
             {"data", "string",
              "open and close: an empty string; message: the text (up to its first zero byte) "
                  .. "or the binary message's bytes; error: \"timeout\", \"connection\" or "
                  .. "\"unknown\" (\"unknown\" for a message over 16 MiB, after which the "
                  .. "socket closes the connection with status 1009)"},
             {"length", "number", "binary messages only: the number of bytes"},
         },
         when = "Called on the main thread for the event type it was registered for: once when "
             .. "the connection opens, for every message, once when it closes (also after "
             .. "socket:close()), and when it fails. Its result is ignored."},
    },
}
