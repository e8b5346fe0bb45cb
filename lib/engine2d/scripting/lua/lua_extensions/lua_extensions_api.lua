-- Script reference of the Lua extensions module: the modules scripts load with require.
-- lsqlite3 and LuaSocket have files of their own beside this one.
return {
    module = "Lua extensions",
    intro = [[
Modules a script loads with `require`: `lsqlite3` for SQLite databases, `pack` for binary records
(`string.pack` and `string.unpack`), and LuaSocket (`socket`) for plain TCP and UDP.

```lua
local sqlite3 = require("lsqlite3")
local db = sqlite3.open_memory()
db:exec("CREATE TABLE cards (name TEXT, cost INTEGER); "
        .. "INSERT INTO cards VALUES ('Knight', 3), ('Dragon', 7);")
for name, cost in db:urows("SELECT name, cost FROM cards ORDER BY cost") do
    print(name .. " costs " .. cost)
end
db:close()

require("pack")
local record = string.pack(">hA", 7, "Dragon")
print("record of " .. #record .. " bytes")
```
]],
    summary = "Modules scripts load with require: SQLite databases (lsqlite3), binary packing "
        .. "(pack), JSON (cjson), zlib streams (zlib), the file system (lfs) and LuaSocket "
        .. "(socket, socket.*, ltn12, mime). All are built into the program.",
    preloads = {
        {
            name = "pack",
            summary = "Adds string.pack and string.unpack (below) for binary records; the require "
                .. "answers no table.",
            -- The functions land in the string table, not in a table of the module's own.
            types = {
                {
                    name = "string (after require \"pack\")",
                    summary = "Format codes, each optionally followed by a repeat count: b/c "
                        .. "unsigned/signed byte, h/H signed/unsigned 16-bit, i/I and l/L "
                        .. "signed/unsigned 32-bit, f float, d and n double, z zero-terminated "
                        .. "string, p/P/a string with a 1/2/4-byte length, A string (unpack: the "
                        .. "count is its size); < and = little-endian (default), > big-endian; "
                        .. "spaces and commas are skipped.",
                    functions = {
                        {"pack", "string.pack(format, ...) -> string",
                         "Packs the values by the format; a wrong code or value raises an error."},
                        {"unpack", "string.unpack(data, format[, init]) -> nextPosition, ...",
                         "Reads values from data starting at byte init (default 1) and answers "
                             .. "the position after them followed by the values; stops early "
                             .. "when the data runs out."},
                    },
                },
            },
        },
        {
            name = "cjson",
            summary = "JSON encoding and decoding. Settings given no argument answer the current "
                .. "value; each change applies to this module table only.",
            functions = {
                {"encode", "cjson.encode(value) -> string",
                 "Encodes a table, string, number, boolean or cjson.null; raises an error for "
                     .. "what JSON cannot hold."},
                {"decode", "cjson.decode(text) -> value",
                 "Decodes JSON text; null becomes cjson.null. Raises an error on bad text."},
                {"new", "cjson.new() -> table",
                 "A new module table with its own settings."},
                {"encode_sparse_array",
                 "cjson.encode_sparse_array([convert[, ratio[, safe]]]) -> convert, ratio, safe",
                 "How sparse arrays are encoded: converted to objects or refused."},
                {"encode_max_depth", "cjson.encode_max_depth([depth]) -> depth",
                 "The deepest nesting encode accepts (default 1000)."},
                {"decode_max_depth", "cjson.decode_max_depth([depth]) -> depth",
                 "The deepest nesting decode accepts (default 1000)."},
                {"encode_number_precision", "cjson.encode_number_precision([digits]) -> digits",
                 "Significant digits of encoded numbers, 1 to 16 (default 14)."},
                {"encode_keep_buffer", "cjson.encode_keep_buffer([keep]) -> keep",
                 "Whether the encode buffer is kept between calls."},
                {"encode_invalid_numbers", "cjson.encode_invalid_numbers([setting]) -> setting",
                 "Whether NaN and infinity are encoded (true, false or \"null\")."},
                {"decode_invalid_numbers", "cjson.decode_invalid_numbers([setting]) -> setting",
                 "Whether NaN, Infinity and hexadecimal numbers are accepted when decoding."},
            },
            values = {
                {"null", "userdata", "the JSON null value"},
                {"_NAME", "string", "the module's name"},
                {"_VERSION", "string", "the module's version"},
            },
        },
        {
            name = "zlib",
            summary = "zlib compression streams and checksums.",
            functions = {
                {"deflate", "zlib.deflate([level[, windowBits]]) -> stream",
                 "A compressing stream function: stream(data[, flush]) -> compressed, eof, "
                     .. "bytesIn, bytesOut; flush is \"sync\", \"full\" or \"finish\"."},
                {"inflate", "zlib.inflate([windowBits]) -> stream",
                 "A decompressing stream function: stream(data) -> inflated, eof, bytesIn, "
                     .. "bytesOut; raises an error on damaged data."},
                {"adler32", "zlib.adler32([value]) -> checksum",
                 "A checksum function: checksum(data) -> number updates and answers the "
                     .. "Adler-32 sum."},
                {"crc32", "zlib.crc32([value]) -> checksum",
                 "A checksum function: checksum(data) -> number updates and answers the CRC-32."},
                {"version", "zlib.version() -> major, minor, patch",
                 "The zlib library's version numbers."},
            },
            constants = {
                {"BEST_COMPRESSION", "level: smallest output"},
                {"BEST_SPEED", "level: fastest"},
                {"_TEST_BUFSIZ", "the stream buffer size in bytes"},
            },
            values = {
                {"_COPYRIGHT", "string", "the copyright notice"},
                {"_DESCRIPTION", "string", "what the module is"},
                {"_VERSION", "string", "the module's version"},
            },
        },
        {
            name = "lfs",
            summary = "File system access. Failures answer nil and a message.",
            functions = {
                {"attributes", "lfs.attributes(path[, name]) -> table | value | nil, message",
                 "The file's attributes (mode, size, modification, access, change, permissions, "
                     .. "...), or only the named one; a table argument is filled instead."},
                {"symlinkattributes",
                 "lfs.symlinkattributes(path[, name]) -> table | value | nil, message",
                 "The same for a symbolic link itself, with its target."},
                {"currentdir", "lfs.currentdir() -> string | nil, message",
                 "The current working folder."},
                {"chdir", "lfs.chdir(path) -> true | nil, message",
                 "Changes the current working folder."},
                {"dir", "lfs.dir(path) -> iterator, dirObject",
                 "Iterates over the names in the folder (\".\" and \"..\" included); raises an "
                     .. "error when it cannot be opened."},
                {"mkdir", "lfs.mkdir(path) -> true | nil, message", "Makes a folder."},
                {"rmdir", "lfs.rmdir(path) -> true | nil, message", "Removes an empty folder."},
                {"touch", "lfs.touch(path[, atime[, mtime]]) -> true | nil, message",
                 "Sets the access and modification times (default: now)."},
                {"link", "lfs.link(target, linkName[, symbolic]) -> true | nil, message",
                 "Makes a hard link, or a symbolic one when symbolic is true."},
                {"lock", "lfs.lock(file, mode[, start[, length]]) -> true | nil, message",
                 "Locks a region of an open file: mode \"r\" (shared) or \"w\" (exclusive)."},
                {"unlock", "lfs.unlock(file[, start[, length]]) -> true | nil, message",
                 "Unlocks a region of an open file."},
                {"lock_dir", "lfs.lock_dir(path[, staleSeconds]) -> lock | nil, message",
                 "Locks a folder by a lock file; lock:free() releases it."},
                {"setmode", "lfs.setmode(file, mode) -> true, previousMode",
                 "Sets a file's text or binary mode (no effect on this system)."},
            },
            values = {
                {"_COPYRIGHT", "string", "the copyright notice"},
                {"_DESCRIPTION", "string", "what the module is"},
                {"_VERSION", "string", "the module's version"},
            },
            types = {
                {
                    name = "lfs dir object",
                    summary = "The folder walk lfs.dir answers.",
                    functions = {
                        {"next", "dirObject:next() -> string | nil", "The next name, or nil."},
                        {"close", "dirObject:close()", "Ends the walk."},
                    },
                },
            },
        },
    },
}
