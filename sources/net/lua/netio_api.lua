-- Script reference of the network functions.
return {
    module = "network functions",
    intro = [[
The game server speaks its own protocol over TCP: a session starts with a login exchange whose
keys come from two `NetIOOctets`, then carries frames, encrypted and compressed by the network
thread. Scripts call `__NetIO_Startup()` once, `__NetIO_Connect` to open a session, and then
poll each frame: `__NetIO_IsSessionAdd()` once the session is up, `__NetIO_IsSessionAbort()` when
the connect failed, `__NetIO_IsSessionDel()` when it closed. To send, marshal the fields into the
send stream and send it; to receive, take frames one at a time from the receive stream.

```lua
__NetIO_Startup()
local first = __NetIO_StringToOctets("account")
local second = __NetIO_StringToOctets("password digest")
__NetIO_Connect("127.0.0.1", 9, first, second)

local function poll()
    if __NetIO_IsSessionAdd() then
        local out = __NetIO_SendBegin()
        __NetIO_MarshalString(out, "hello")
        __NetIO_MarshalFloat(out, 1.5)
        __NetIO_Send(out)
        __NetIO_SendEnd(out)
    end
    local frame = __NetIO_RecvBegin()
    while frame do
        print("frame: " .. __NetIO_UnmarshalString(frame))
        __NetIO_RecvEnd(frame)
        frame = __NetIO_RecvBegin()
    end
end
SGDirector:sharedDirector():getScheduler():scheduleScriptFunc(poll, 0, false)
```
]],
    summary = "The game protocol's connection and the frames it carries. Scripts connect, poll "
        .. "the session flags, marshal a frame into the send stream and send it, and take "
        .. "received frames one at a time from the receive stream. Streams are light userdata "
        .. "handles: a function given anything but a live stream does nothing and returns "
        .. "nothing, and a read past a stream's end raises an error naming the function.",
    types = {
        {
            name = "NetIOOctets",
            summary = "A block of bytes the network functions take and give (login keys, nonces, "
                .. "digests, marshalled octets). tostring gives its bytes as upper-case "
                .. "hexadecimal, an empty string for an empty block.",
            functions = {},
        },
    },
    functions = {
        {"__NetIO_Test", "__NetIO_Test(a, b) -> number",
         "Returns a + b, to check that the module is there; nothing when a is not a number."},
        {"__NetIO_Sleep", "__NetIO_Sleep()",
         "Does nothing and ignores its arguments: the network runs on its own thread, so the "
             .. "scripts never wait for it."},
        {"__NetIO_Startup", "__NetIO_Startup() -> boolean",
         "Starts the network thread; true when it runs."},
        {"__NetIO_Cleanup", "__NetIO_Cleanup()",
         "Stops the network thread, closing every session."},
        {"__NetIO_Connect", "__NetIO_Connect(host, port, first, second) -> boolean",
         "Starts connecting to the host and port (text or numbers), keeping the two NetIOOctets "
             .. "the login keys come from, and clears the session flags; the outcome shows later "
             .. "in __NetIO_IsSessionAdd or __NetIO_IsSessionAbort. False, doing nothing, when "
             .. "an argument is missing or nil or the host is no string; a third or fourth "
             .. "argument that is no NetIOOctets raises an error."},
        {"__NetIO_Disconnect", "__NetIO_Disconnect()",
         "Closes the current session once what was sent is written; __NetIO_IsSessionDel turns "
             .. "true when it has closed."},
        {"__NetIO_IsConnected", "__NetIO_IsConnected() -> boolean", "Whether a session is open."},
        {"__NetIO_IsSessionAdd", "__NetIO_IsSessionAdd() -> boolean",
         "Whether the last connect made a session."},
        {"__NetIO_IsSessionDel", "__NetIO_IsSessionDel() -> boolean",
         "Whether the current session has closed, by either side."},
        {"__NetIO_IsSessionAbort", "__NetIO_IsSessionAbort() -> boolean",
         "Whether the last connect failed."},
        {"__NetIO_RecvBegin", "__NetIO_RecvBegin() -> stream | nil",
         "Takes the oldest received frame of the current session into the receive stream and "
             .. "returns the stream; nothing when no frame is waiting. Frames of the last "
             .. "session stay readable after it closed."},
        {"__NetIO_RecvEnd", "__NetIO_RecvEnd(stream)",
         "Empties the receive stream when the handle is it; anything else does nothing."},
        {"__NetIO_SendBegin", "__NetIO_SendBegin() -> stream",
         "The send stream, to marshal a frame into."},
        {"__NetIO_SendEnd", "__NetIO_SendEnd(stream)",
         "Empties the send stream when the handle is it; anything else does nothing."},
        {"__NetIO_Send", "__NetIO_Send(stream)",
         "Queues the send stream's bytes as one block for the current session (nothing without "
             .. "one); the stream keeps its bytes until __NetIO_SendEnd. Nothing for an empty "
             .. "stream or another handle."},
        {"__NetIO_SendSize", "__NetIO_SendSize(stream) -> number",
         "The bytes in the send stream; nothing for another handle."},
        {"__NetIO_TempOctetsBegin", "__NetIO_TempOctetsBegin([octets]) -> id, stream",
         "A new temporary stream, empty or holding the NetIOOctets marshalled (a compact length, "
             .. "then the bytes), with the id that ends it; nothing when the argument is given "
             .. "and is no NetIOOctets."},
        {"__NetIO_TempOctetsEnd", "__NetIO_TempOctetsEnd(id)",
         "Ends the temporary or wrapped stream with the id; its handle is dead from then on. "
             .. "Nothing for an unknown id or a non-number."},
        {"__NetIO_WrapOctetsStreamWithOctetsBegin",
         "__NetIO_WrapOctetsStreamWithOctetsBegin(octets) -> id, stream",
         "A new stream that reads a copy of the NetIOOctets' bytes from their start, with the id "
             .. "that ends it; nothing when the argument is no NetIOOctets."},
        {"__NetIO_WrapOctetsStreamWithOctetsEnd", "__NetIO_WrapOctetsStreamWithOctetsEnd(id)",
         "Ends the wrapped or temporary stream with the id; its handle is dead from then on. "
             .. "Nothing for an unknown id or a non-number."},
        {"__NetIO_OctetsToString", "__NetIO_OctetsToString(octets) -> string | nil",
         "The NetIOOctets' bytes as a string; nothing for empty octets or another value."},
        {"__NetIO_StringToOctets", "__NetIO_StringToOctets(text) -> NetIOOctets | nil",
         "A new NetIOOctets holding the text's bytes (a number as its text); nothing for another "
             .. "value."},
        {"__NetIO_HMACMD5", "__NetIO_HMACMD5(octets) -> NetIOOctets | nil",
         "The HMAC-MD5 of the NetIOOctets, keyed with the MD5 of the two octets of the last "
             .. "connect (first, then second); nothing for another value."},
        {"__NetIO_SetupSecurityKey", "__NetIO_SetupSecurityKey(peerNonce) -> NetIOOctets | nil",
         "Switches the current session to RC4 encryption: output keyed from the server's nonce, "
             .. "input (then decompressed) keyed from a new nonce of our own, which is returned "
             .. "for the server. Blocks queued before still go out as they were. Nothing when "
             .. "the argument is no NetIOOctets or no random bytes could be had."},
        {"__NetIO_MarshalInt8", "__NetIO_MarshalInt8(stream, value)",
         "Appends the number's 32-bit integer form as one byte. Nothing when the stream is no "
             .. "live stream."},
        {"__NetIO_MarshalUInt8", "__NetIO_MarshalUInt8(stream, value)",
         "Appends the number's 32-bit integer form as one byte. Nothing when the stream is no "
             .. "live stream."},
        {"__NetIO_MarshalInt16", "__NetIO_MarshalInt16(stream, value)",
         "Appends the number's 32-bit integer form as two bytes, big-endian. Nothing when the "
             .. "stream is no live stream."},
        {"__NetIO_MarshalUInt16", "__NetIO_MarshalUInt16(stream, value)",
         "Appends the number's 32-bit integer form as two bytes, big-endian. Nothing when the "
             .. "stream is no live stream."},
        {"__NetIO_MarshalInt32", "__NetIO_MarshalInt32(stream, value)",
         "Appends the number's 32-bit integer form as four bytes, big-endian. Nothing when the "
             .. "stream is no live stream."},
        {"__NetIO_MarshalUInt32", "__NetIO_MarshalUInt32(stream, value)",
         "Appends the number's 32-bit integer form as four bytes, big-endian. Nothing when the "
             .. "stream is no live stream."},
        {"__NetIO_MarshalInt64", "__NetIO_MarshalInt64(stream, value)",
         "Appends the number's 32-bit integer form as eight bytes, big-endian, sign-extended "
             .. "from the value's 32-bit form. Nothing when the stream is no live stream."},
        {"__NetIO_MarshalUInt64", "__NetIO_MarshalUInt64(stream, value)",
         "Appends the number's 32-bit integer form as eight bytes, big-endian, sign-extended "
             .. "from the value's 32-bit form. Nothing when the stream is no live stream."},
        {"__NetIO_MarshalCompactInt32", "__NetIO_MarshalCompactInt32(stream, value)",
         "Appends the number's 32-bit integer form as the compact signed form (1 to 5 bytes). "
             .. "Nothing when the stream is no live stream."},
        {"__NetIO_MarshalCompactUInt32", "__NetIO_MarshalCompactUInt32(stream, value)",
         "Appends the number's 32-bit integer form as the compact unsigned form (1 to 5 bytes). "
             .. "Nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalInt8", "__NetIO_UnmarshalInt8(stream) -> number",
         "Reads a signed 8-bit value. Raises an error when the stream ends first; nothing when "
             .. "the stream is no live stream."},
        {"__NetIO_UnmarshalUInt8", "__NetIO_UnmarshalUInt8(stream) -> number",
         "Reads an unsigned 8-bit value (0 to 255). Raises an error when the stream ends first; "
             .. "nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalInt16", "__NetIO_UnmarshalInt16(stream) -> number",
         "Reads a signed 16-bit value. Raises an error when the stream ends first; nothing when "
             .. "the stream is no live stream."},
        {"__NetIO_UnmarshalUInt16", "__NetIO_UnmarshalUInt16(stream) -> number",
         "Reads an unsigned 16-bit value (0 to 65535). Raises an error when the stream ends "
             .. "first; nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalInt32", "__NetIO_UnmarshalInt32(stream) -> number",
         "Reads a signed 32-bit value. Raises an error when the stream ends first; nothing when "
             .. "the stream is no live stream."},
        {"__NetIO_UnmarshalUInt32", "__NetIO_UnmarshalUInt32(stream) -> number",
         "Reads the four bytes as a signed 32-bit value (2^31 and above come out negative). "
             .. "Raises an error when the stream ends first; nothing when the stream is no live "
             .. "stream."},
        {"__NetIO_UnmarshalInt64", "__NetIO_UnmarshalInt64(stream) -> number",
         "Reads the low 32 bits of the eight bytes as a signed value. Raises an error when the "
             .. "stream ends first; nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalUInt64", "__NetIO_UnmarshalUInt64(stream) -> number",
         "Reads the low 32 bits of the eight bytes as a signed value. Raises an error when the "
             .. "stream ends first; nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalCompactInt32", "__NetIO_UnmarshalCompactInt32(stream) -> number",
         "Reads a compact signed 32-bit value. Raises an error when the stream ends first; "
             .. "nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalCompactUInt32", "__NetIO_UnmarshalCompactUInt32(stream) -> number",
         "Reads a compact unsigned value as a signed 32-bit value (2^31 and above come out "
             .. "negative). Raises an error when the stream ends first; nothing when the stream "
             .. "is no live stream."},
        {"__NetIO_MarshalFloat", "__NetIO_MarshalFloat(stream, value)",
         "Appends the number as a big-endian 32-bit float. Nothing when the stream is no live "
             .. "stream."},
        {"__NetIO_UnmarshalFloat", "__NetIO_UnmarshalFloat(stream) -> number",
         "Reads a big-endian 32-bit float. Raises an error when the stream ends first; nothing "
             .. "when the stream is no live stream."},
        {"__NetIO_MarshalString", "__NetIO_MarshalString(stream, text)",
         "Appends the UTF-8 text, up to its first zero byte, as a compact byte count and UTF-16 "
             .. "units (low byte first); text that is not valid UTF-8 goes as an empty string. "
             .. "Nothing when the stream is no live stream or the text no string or number."},
        {"__NetIO_UnmarshalString", "__NetIO_UnmarshalString(stream) -> string",
         "Reads a string written as __NetIO_MarshalString writes it, as UTF-8 of at most 2048 "
             .. "bytes. Raises an error when the stream ends first; nothing when the stream is "
             .. "no live stream."},
        {"__NetIO_MarshalOctets", "__NetIO_MarshalOctets(stream, octets)",
         "Appends the NetIOOctets as a compact byte count and the bytes. Nothing when the stream "
             .. "is no live stream or the octets are missing; another value raises an error."},
        {"__NetIO_UnmarshalOctets", "__NetIO_UnmarshalOctets(stream) -> NetIOOctets",
         "Reads a compact byte count and the bytes into a new NetIOOctets; empty octets when the "
             .. "stream has nothing left. Raises an error when the stream ends inside the block; "
             .. "nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableInt8ToOctets", "__NetIO_MarshalTableInt8ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 8-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableUInt8ToOctets", "__NetIO_MarshalTableUInt8ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 8-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableInt16ToOctets", "__NetIO_MarshalTableInt16ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 16-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableUInt16ToOctets", "__NetIO_MarshalTableUInt16ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 16-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableInt32ToOctets", "__NetIO_MarshalTableInt32ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 32-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableUInt32ToOctets", "__NetIO_MarshalTableUInt32ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 32-bit "
             .. "integers with a compact byte count (an empty table writes an empty block). "
             .. "Raises an error for a key that is not 1, 2, ... or an element that is no "
             .. "number; nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableInt64ToOctets", "__NetIO_MarshalTableInt64ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 64-bit "
             .. "integers (each sign-extended from its 32-bit form) with a compact byte count "
             .. "(an empty table writes an empty block). Raises an error for a key that is not "
             .. "1, 2, ... or an element that is no number; nothing when the stream is no live "
             .. "stream."},
        {"__NetIO_MarshalTableUInt64ToOctets", "__NetIO_MarshalTableUInt64ToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 64-bit "
             .. "integers (each sign-extended from its 32-bit form) with a compact byte count "
             .. "(an empty table writes an empty block). Raises an error for a key that is not "
             .. "1, 2, ... or an element that is no number; nothing when the stream is no live "
             .. "stream."},
        {"__NetIO_MarshalTableFloatToOctets", "__NetIO_MarshalTableFloatToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian 32-bit "
             .. "floats with a compact byte count (an empty table writes an empty block). Raises "
             .. "an error for a key that is not 1, 2, ... or an element that is no number; "
             .. "nothing when the stream is no live stream."},
        {"__NetIO_MarshalTableStringToOctets", "__NetIO_MarshalTableStringToOctets(stream, values)",
         "Appends the sequence's elements, in key order, as one block of little-endian strings "
             .. "(each a 4-byte byte count and its bytes, unconverted) with a compact byte count "
             .. "(an empty table writes an empty block). Raises an error for a key that is not "
             .. "1, 2, ... or an element that is no string; nothing when the stream is no live "
             .. "stream."},
        {"__NetIO_UnmarshalTableInt8FromOctets",
         "__NetIO_UnmarshalTableInt8FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableInt8ToOctets and returns its elements as "
             .. "a sequence of signed 8-bit numbers; nothing for an empty block or when the "
             .. "stream is no live stream. Raises an error when the stream ends inside the block."},
        {"__NetIO_UnmarshalTableUInt8FromOctets",
         "__NetIO_UnmarshalTableUInt8FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableUInt8ToOctets and returns its elements as "
             .. "a sequence of numbers from 0 to 255; nothing for an empty block or when the "
             .. "stream is no live stream. Raises an error when the stream ends inside the block."},
        {"__NetIO_UnmarshalTableInt16FromOctets",
         "__NetIO_UnmarshalTableInt16FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableInt16ToOctets and returns its elements as "
             .. "a sequence of signed 16-bit numbers; nothing for an empty block or when the "
             .. "stream is no live stream. Raises an error when the stream ends inside the block."},
        {"__NetIO_UnmarshalTableUInt16FromOctets",
         "__NetIO_UnmarshalTableUInt16FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableUInt16ToOctets and returns its elements "
             .. "as a sequence of numbers from 0 to 65535; nothing for an empty block or when "
             .. "the stream is no live stream. Raises an error when the stream ends inside the "
             .. "block."},
        {"__NetIO_UnmarshalTableInt32FromOctets",
         "__NetIO_UnmarshalTableInt32FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableInt32ToOctets and returns its elements as "
             .. "a sequence of signed 32-bit numbers; nothing for an empty block or when the "
             .. "stream is no live stream. Raises an error when the stream ends inside the block."},
        {"__NetIO_UnmarshalTableUInt32FromOctets",
         "__NetIO_UnmarshalTableUInt32FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableUInt32ToOctets and returns its elements "
             .. "as a sequence of numbers as signed 32-bit values; nothing for an empty block or "
             .. "when the stream is no live stream. Raises an error when the stream ends inside "
             .. "the block."},
        {"__NetIO_UnmarshalTableInt64FromOctets",
         "__NetIO_UnmarshalTableInt64FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableInt64ToOctets and returns its elements as "
             .. "a sequence of the low 32 bits of each element as a signed number; nothing for "
             .. "an empty block or when the stream is no live stream. Raises an error when the "
             .. "stream ends inside the block."},
        {"__NetIO_UnmarshalTableUInt64FromOctets",
         "__NetIO_UnmarshalTableUInt64FromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableUInt64ToOctets and returns its elements "
             .. "as a sequence of the low 32 bits of each element as a signed number; nothing "
             .. "for an empty block or when the stream is no live stream. Raises an error when "
             .. "the stream ends inside the block."},
        {"__NetIO_UnmarshalTableFloatFromOctets",
         "__NetIO_UnmarshalTableFloatFromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableFloatToOctets and returns its elements as "
             .. "a sequence of numbers; nothing for an empty block or when the stream is no live "
             .. "stream. Raises an error when the stream ends inside the block."},
        {"__NetIO_UnmarshalTableStringFromOctets",
         "__NetIO_UnmarshalTableStringFromOctets(stream) -> table | nil",
         "Reads a block written by __NetIO_MarshalTableStringToOctets and returns its elements "
             .. "as a sequence of strings; nothing for an empty block or when the stream is no "
             .. "live stream. Raises an error when the stream ends inside the block or a string "
             .. "runs past its end."},
        {"__NetIO_MarshalStringToOctets", "__NetIO_MarshalStringToOctets(stream, text)",
         "Appends the text's bytes up to its first zero byte, unconverted, as a compact byte "
             .. "count and the bytes. Raises an error when the text is no string or number; "
             .. "nothing when the stream is no live stream."},
        {"__NetIO_UnmarshalStringFromOctets",
         "__NetIO_UnmarshalStringFromOctets(stream) -> string | nil",
         "Reads a compact byte count and the bytes and returns them up to the first zero byte as "
             .. "a string; nothing for an empty block or when the stream is no live stream. "
             .. "Raises an error when the stream ends inside the block."},
    },
}
