-- The WebSocket class as scripts use it, against a loopback echo server.

-- A socket whose handlers append what they get to log. A new one is seen connecting while the
-- server holds its answer: the worker may connect at any time after the socket is made.
local function open_socket(log, socket)
    if not socket then
        ws_hold_handshakes(true)
        socket = WebSocket:create(ws_url("/game"))
        expect_eq(socket:getReadyState(), kStateConnecting)
        ws_hold_handshakes(false)
    end
    socket:registerScriptHandler(function(text)
        log[#log + 1] = "open " .. socket:getReadyState()
    end, kWebSocketScriptHandlerOpen)
    socket:registerScriptHandler(function(data, length)
        log[#log + 1] = length and ("binary " .. length .. " " .. data) or ("text " .. data)
    end, kWebSocketScriptHandlerMessage)
    socket:registerScriptHandler(function(text)
        log[#log + 1] = "close" .. text .. " " .. socket:getReadyState()
    end, kWebSocketScriptHandlerClose)
    socket:registerScriptHandler(function(text)
        log[#log + 1] = "error " .. text
    end, kWebSocketScriptHandlerError)
    return socket
end

local function wait_for(log, count)
    return wait_until(function() return #log >= count end)
end

test("messages go out and come back", function()
    local log = {}
    local socket = open_socket(log)
    expect_true(wait_for(log, 1), "open")
    expect_eq(log[1], "open 1")
    expect_eq(ws_offered_protocols(), "default-protocol")

    socket:sendTextMsg("")  -- nothing sent
    socket:sendTextMsg("hello")
    socket:sendBinaryStringMsg("\0\0\0")
    socket:sendBinaryMsg({65, 66, 300}, 3)
    socket:sendBinaryMsg({65}, 0)  -- nothing sent
    expect_true(wait_for(log, 4), "echoes")
    expect_list(log, {"open 1", "text hello", "binary 3 \0\0\0", "binary 3 AB,"})

    socket:close()
    expect_eq(log[5], "close 3", "the close handler runs inside close")
    socket:close()
    run_frames(2)
    expect_eq(#log, 5)
    expect_eq(socket:getReadyState(), kStateClosed)
end)

test("handlers are replaced and removed", function()
    local log = {}
    local socket = open_socket(log)
    socket:registerScriptHandler(function(text)
        log[#log + 1] = "second open"
    end, kWebSocketScriptHandlerOpen)
    expect_true(wait_for(log, 1), "open")
    expect_eq(log[1], "second open")
    socket:unregisterScriptHandler(kWebSocketScriptHandlerClose)
    ws_close_client()
    expect_true(wait_until(function() return socket:getReadyState() == kStateClosed end),
                "closed by the server")
    run_frames(3)
    expect_list(log, {"second open"})
end)

test("protocols and refused connections", function()
    local log = {}
    local socket = open_socket(log, WebSocket:createByAProtocol(ws_url("/"), "chat"))
    expect_true(wait_for(log, 1), "open")
    expect_eq(ws_offered_protocols(), "chat")
    socket:close()

    -- A refused connection has ended: closed, as its close handler already sees.
    local refused = {}
    local failed = open_socket(refused, WebSocket:create("ws://127.0.0.1:1/"))
    expect_true(wait_for(refused, 2), "error and close")
    expect_list(refused, {"error connection", "close 3"})
    run_frames(2)
    expect_eq(failed:getReadyState(), kStateClosed)
    failed:close()
    expect_eq(#refused, 2, "closing a closed socket runs no handler")
end)

test("argument errors and a nil self", function()
    expect_error(function() WebSocket:create() end, "error in function 'create'")
    expect_error(function() WebSocket:createByAProtocol("ws://x") end,
                 "error in function 'createByAProtocol'")
    local socket = WebSocket:create(ws_url("/"))
    expect_error(function() socket:registerScriptHandler(nil, 0) end,
                 "error in function 'registerScriptHandler'")
    expect_error(function() socket:sendBinaryMsg("x", 1) end, "error in function 'sendBinaryMsg'")
    expect_eq(WebSocket.getReadyState(nil), -1)
    WebSocket.close(nil)
    socket:close()
end)

test("argument errors give the failed argument and what was expected", function()
    local socket = WebSocket:create("ws://127.0.0.1:1/")
    local cases = {
        {function() WebSocket:create(1, 2) end, argument_error("create", 3, "number", "[no object]")},
        {function() WebSocket:createByProtocolArray("ws://x", SGPoint(1, 2)) end,
         argument_error("createByProtocolArray", 3, "SGPoint", "SGArray")},
        {function() socket:registerScriptHandler() end,
         argument_error("registerScriptHandler", 2, "[no object]", "LUA_FUNCTION")},
        {function() socket:registerScriptHandler(1, 0) end,
         argument_error("registerScriptHandler", 2, "number", "[not function]")},
        {function() socket:sendBinaryMsg(nil, 1) end,
         argument_error("sendBinaryMsg", 2, "nil", "table")},
        {function() socket:sendBinaryMsg({1}, 1e9) end,
         "sendBinaryMsg: a length of 1000000000 passes the 16777216 bytes a table may send"},
    }
    for index, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. index)
    end
    socket:close()
end)

test("every function survives a nil, collected or foreign self", function()
    local collected = WebSocket:create("ws://127.0.0.1:1/")
    getmetatable(collected).__gc(collected)
    getmetatable(collected).__gc(collected)
    local live = WebSocket:create("ws://127.0.0.1:1/")
    local argumentLists = {{}, {"text"}, {{65}, 1}, {function() end, 0}, {0}, {SGPoint(1, 2)}}
    for _, arguments in ipairs(argumentLists) do
        expect_eq(table.concat(calls_not_naming_themselves(
                      WebSocket, {collected, SGPoint(1, 2), "ws", live}, unpack(arguments)), "\n"),
                  "", "errors not naming their function")
    end
    expect_eq(collected:getReadyState(), -1, "a collected socket reads as no socket")
    live:close()
end)

test("constants", function()
    expect_list({kStateConnecting, kStateOpen, kStateClosing, kStateClosed,
                 kWebSocketScriptHandlerOpen, kWebSocketScriptHandlerMessage,
                 kWebSocketScriptHandlerClose, kWebSocketScriptHandlerError},
                {0, 1, 2, 3, 0, 1, 2, 3})
end)
