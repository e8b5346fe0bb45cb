-- Sessions against our loopback server: connect, log in through the key exchange, exchange
-- typed frames (the server's answers come compressed and enciphered), disconnect, and the
-- ways a connect fails. Every wait is bounded.

local CHALLENGE, LOGIN, KEY_EXCHANGE, LOGIN_OK = 1, 2, 3, 4
local ECHO, ECHO_REPLY, DATA = 10, 11, 12
local FIRST, SECOND = "player", "hunter2"

local function connect(port)
    expect_true(__NetIO_Connect("127.0.0.1", tostring(port), __NetIO_StringToOctets(FIRST),
                                __NetIO_StringToOctets(SECOND)), "connect request")
    expect_true(wait_until(function()
        return __NetIO_IsSessionAdd() or __NetIO_IsSessionAbort()
    end), "an outcome in time")
end

-- Writes a whole frame: the payload is written once to learn its size, then again behind
-- the frame's type and size.
local function send_frame(kind, write_payload)
    local stream = __NetIO_SendBegin()
    write_payload(stream)
    local size = __NetIO_SendSize(stream)
    __NetIO_SendEnd(stream)
    __NetIO_MarshalCompactUInt32(stream, kind)
    __NetIO_MarshalCompactUInt32(stream, size)
    write_payload(stream)
    __NetIO_Send(stream)
    __NetIO_SendEnd(stream)
end

-- The next frame's type, and its stream positioned at the payload.
local function receive_frame()
    local stream
    expect_true(wait_until(function()
        stream = __NetIO_RecvBegin()
        return stream ~= nil or __NetIO_IsSessionDel()
    end), "a frame in time")
    expect_true(stream ~= nil, "a frame before the session ended")
    local kind = __NetIO_UnmarshalCompactUInt32(stream)
    __NetIO_UnmarshalCompactUInt32(stream)
    return kind, stream
end

local function log_in()
    local kind, stream = receive_frame()
    expect_eq(kind, CHALLENGE)
    local challenge = __NetIO_UnmarshalOctets(stream)
    __NetIO_RecvEnd(stream)
    send_frame(LOGIN, function(s) __NetIO_MarshalOctets(s, __NetIO_HMACMD5(challenge)) end)
    -- The login frame is already queued; it still leaves in clear.
    local nonce = __NetIO_SetupSecurityKey(challenge)
    expect_eq(#__NetIO_OctetsToString(nonce), #__NetIO_OctetsToString(challenge), "nonce size")
    send_frame(KEY_EXCHANGE, function(s) __NetIO_MarshalOctets(s, nonce) end)
    kind, stream = receive_frame()
    expect_eq(kind, LOGIN_OK)
    expect_eq(__NetIO_UnmarshalString(stream), "welcome to the table")
    __NetIO_RecvEnd(stream)
end

test("a client logs in, exchanges typed frames and disconnects", function()
    local port = start_test_server{login = true, first = FIRST, second = SECOND}
    expect_true(__NetIO_Startup())
    connect(port)
    expect_true(__NetIO_IsConnected(), "connected")
    log_in()

    -- 20000 bytes of table: past the 8192-byte buffers and compression history.
    local many = {}
    for i = 1, 5000 do
        many[i] = i * 7919 - 1000000
    end
    send_frame(ECHO, function(s)
        __NetIO_MarshalInt8(s, -5)
        __NetIO_MarshalUInt8(s, 200)
        __NetIO_MarshalInt16(s, -300)
        __NetIO_MarshalUInt16(s, 60000)
        __NetIO_MarshalInt32(s, -123456)
        __NetIO_MarshalUInt32(s, 4000000000)
        __NetIO_MarshalInt64(s, -2)
        __NetIO_MarshalFloat(s, 0.25)
        __NetIO_MarshalString(s, "h\195\169llo")
        __NetIO_MarshalOctets(s, __NetIO_StringToOctets("\0\1\2"))
        __NetIO_MarshalCompactInt32(s, -8192)
        __NetIO_MarshalCompactUInt32(s, 0x20000000)
        __NetIO_MarshalTableInt16ToOctets(s, {1, -2, 3})
        __NetIO_MarshalTableStringToOctets(s, {"a", "bc"})
        __NetIO_MarshalTableUInt8ToOctets(s, {})
        __NetIO_MarshalTableInt32ToOctets(s, many)
        __NetIO_MarshalStringToOctets(s, "tail")
    end)
    local kind, stream = receive_frame()
    expect_eq(kind, ECHO_REPLY)
    expect_eq(__NetIO_UnmarshalInt8(stream), -5)
    expect_eq(__NetIO_UnmarshalUInt8(stream), 200)
    expect_eq(__NetIO_UnmarshalInt16(stream), -300)
    expect_eq(__NetIO_UnmarshalUInt16(stream), 60000)
    expect_eq(__NetIO_UnmarshalInt32(stream), -123456)
    expect_eq(__NetIO_UnmarshalUInt32(stream), 4000000000 - 4294967296)
    expect_eq(__NetIO_UnmarshalInt64(stream), -2)
    expect_eq(__NetIO_UnmarshalFloat(stream), 0.25)
    expect_eq(__NetIO_UnmarshalString(stream), "h\195\169llo")
    expect_eq(__NetIO_OctetsToString(__NetIO_UnmarshalOctets(stream)), "\0\1\2")
    expect_eq(__NetIO_UnmarshalCompactInt32(stream), -8192)
    expect_eq(__NetIO_UnmarshalCompactUInt32(stream), 0x20000000)
    expect_list(__NetIO_UnmarshalTableInt16FromOctets(stream), {1, -2, 3})
    expect_list(__NetIO_UnmarshalTableStringFromOctets(stream), {"a", "bc"})
    expect_eq(__NetIO_UnmarshalTableUInt8FromOctets(stream), nil)
    expect_list(__NetIO_UnmarshalTableInt32FromOctets(stream), many)
    expect_eq(__NetIO_UnmarshalStringFromOctets(stream), "tail")
    __NetIO_RecvEnd(stream)

    -- Sending twice without emptying the stream sends the same frame twice.
    local send = __NetIO_SendBegin()
    __NetIO_MarshalCompactUInt32(send, DATA)
    __NetIO_MarshalCompactUInt32(send, 1)
    __NetIO_MarshalUInt8(send, 9)
    __NetIO_Send(send)
    __NetIO_Send(send)
    __NetIO_SendEnd(send)

    __NetIO_Disconnect()
    expect_eq(__NetIO_IsConnected(), false, "connected after the disconnect")
    expect_true(wait_until(__NetIO_IsSessionDel), "the session ends")
    expect_eq(select("#", __NetIO_RecvBegin()), 0)
    local report = server_report()
    expect_true(report.logged_in, "the server saw the login")
    expect_true(report.peer_closed, "the server saw the close")
    expect_eq(report.frames, 3, "frames the server read after the login")
    expect_eq(report.error, "")
end)

test("a server that hangs up ends the session", function()
    local port = start_test_server{mode = "close"}
    expect_true(__NetIO_Startup())
    connect(port)
    expect_true(wait_until(__NetIO_IsSessionDel), "the session ends")
    expect_true(__NetIO_IsSessionAdd(), "it was added first")
    expect_eq(__NetIO_IsConnected(), false)
    expect_eq(__NetIO_IsSessionAbort(), false)
end)

test("every failed connect is reported as an abort", function()
    expect_true(__NetIO_Startup())
    for _, target in ipairs({{"127.0.0.1", tostring(unused_port())}, {"", "80"},
                             {"127.0.0.1", "no-such-port"}}) do
        local what = target[1] .. " " .. target[2]
        expect_true(__NetIO_Connect(target[1], target[2], __NetIO_StringToOctets(FIRST),
                                    __NetIO_StringToOctets(SECOND)), what)
        expect_true(wait_until(__NetIO_IsSessionAbort), what .. " aborts")
        expect_eq(__NetIO_IsSessionAdd(), false, what .. " added")
        expect_eq(__NetIO_IsConnected(), false, what .. " connected")
    end
    -- A connect still queued when the engine stops can never start: it aborts too.
    __NetIO_Cleanup()
    expect_true(__NetIO_Connect("127.0.0.1", tostring(unused_port()),
                                __NetIO_StringToOctets(FIRST), __NetIO_StringToOctets(SECOND)))
    expect_eq(__NetIO_IsSessionAbort(), false)
    __NetIO_Cleanup()
    expect_true(__NetIO_IsSessionAbort(), "a dropped connect aborts")
end)
