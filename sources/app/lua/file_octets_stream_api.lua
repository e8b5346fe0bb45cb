-- Script reference of the FileOctetsStream module.
return {
    module = "FileOctetsStream",
    intro = [[
A configuration table is a file of records in the protocol's encoding, found through the paks.
Open a stream on it by name and read its fields in order; a table of a compact count followed
by records is read as below.

```lua
local function loadCards()
    local stream = FileOctetsStream("cards", 0)
    local cards = {}
    for i = 1, stream:uncompact_uint32() do
        cards[i] = {name = stream:unmarshal_string(), cost = stream:unmarshal_int16()}
    end
    return cards
end
print("configuration reader ready: " .. type(loadCards))
```
]],
    summary = "Reads the game's configuration tables field by field, in the big-endian and "
        .. "compact-integer forms of the network protocol.",
    tables = {
        {
            name = "FileOctetsStream",
            summary = "Makes streams, each a reading position in one configuration table, and "
                .. "holds their methods. Calling the table, FileOctetsStream(name [, offset]), is "
                .. "the same as FileOctetsStream:new. Reads past the end of a table give zeros for "
                .. "the missing bytes; the table is given back when its stream is collected.",
            functions = {
                {"new", "FileOctetsStream:new(name [, offset]) -> FileOctetsStream",
                 "Opens the configuration table cfg/auto/<name> of the game paks (else the loose "
                     .. "file res/cfg/auto/<name>; a number name is taken as its text) and starts "
                     .. "reading offset bytes in (default 0). A nil name, or a table that is not "
                     .. "found, gives a stream that reads only zeros."},
                {"unmarshal_int8", "stream:unmarshal_int8() -> number", "Reads one signed byte."},
                {"unmarshal_int16", "stream:unmarshal_int16() -> number",
                 "Reads a big-endian signed 16-bit integer."},
                {"unmarshal_int32", "stream:unmarshal_int32() -> number",
                 "Reads a big-endian signed 32-bit integer."},
                {"unmarshal_float", "stream:unmarshal_float() -> number",
                 "Reads a big-endian 32-bit float."},
                {"unmarshal_double", "stream:unmarshal_double() -> number",
                 "Reads a big-endian 64-bit float."},
                {"unmarshal_bool", "stream:unmarshal_bool() -> boolean",
                 "Reads one byte: true when it is not 0."},
                {"unmarshal_string", "stream:unmarshal_string() -> string",
                 "Reads a compact length, then that many bytes. A length past the end of the "
                     .. "table gives the bytes left, zero-padded up to 1 MiB."},
                {"uncompact_uint32", "stream:uncompact_uint32() -> number",
                 "Reads a compact unsigned integer: one byte below 0x80, two bytes (masked with "
                     .. "0x7FFF) from 0x80, four bytes (masked with 0x3FFFFFFF) from 0xC0, and "
                     .. "the four bytes after a 0xE0 byte."},
            },
        },
    },
}
