-- The preloaded extension modules: each loads through require and does one real thing.

local function from_hex(text)
    local function byte(pair)
        return string.char(tonumber(pair, 16))
    end
    return (text:gsub("%s", ""):gsub("..", byte))
end

test("every extension module is preloaded and loads", function()
    local names = {"cjson", "zlib", "pack", "socket.core", "mime.core", "lfs", "lsqlite3",
                   "ltn12", "mime", "socket.ftp", "socket.headers", "socket.http", "socket.mbox",
                   "socket.smtp", "socket.tp", "socket.url", "socket"}
    for _, name in ipairs(names) do
        expect_eq(type(package.preload[name]), "function", "package.preload[" .. name .. "]")
        expect_true(require(name), "require " .. name)
    end
    expect_eq(type(require("socket.http").request), "function", "socket.http.request")
end)

test("cjson encodes and decodes a nested value", function()
    local cjson = require("cjson")
    local text = cjson.encode({name = "card \"ace\"", ranks = {1, 2, 13}, nested = {ok = true}})
    local value = cjson.decode(text)
    expect_eq(value.name, "card \"ace\"", "name")
    expect_list(value.ranks, {1, 2, 13}, "ranks")
    expect_eq(value.nested.ok, true, "nested.ok")
    expect_eq(cjson.decode('{"gone": null}').gone, cjson.null, "null")
    expect_error(function() cjson.decode("{broken") end, "Expected")
end)

test("zlib inflates a stream made elsewhere and round-trips its own", function()
    local zlib = require("zlib")
    -- "hello hello hello hello" compressed by another zlib implementation.
    local stream = from_hex("78 9c cb 48 cd c9 c9 57 c8 40 27 01 68 03 08 b1")
    local inflated, isEnd = zlib.inflate()(stream)
    expect_eq(inflated, "hello hello hello hello", "inflated text")
    expect_true(isEnd, "end of stream")
    local text = string.rep("a card game ", 200)
    local deflated = zlib.deflate()(text, "finish")
    expect_true(#deflated < #text / 10, "compressed size")
    expect_eq(zlib.inflate()(deflated), text, "round trip")
    expect_eq(zlib.crc32()("hello"), 0x3610a686, "crc32")
end)

test("lfs walks a folder tree", function()
    local lfs = require("lfs")
    local root = TEST_TEMP_DIR .. "/walk"
    expect_true(lfs.mkdir(root), "mkdir root")
    expect_true(lfs.mkdir(root .. "/sub"), "mkdir sub")
    for _, name in ipairs({"a.txt", "sub/b.txt", "sub/c.txt"}) do
        local file = assert(io.open(root .. "/" .. name, "wb"))
        file:write(name)
        file:close()
    end
    local found = {}
    local function walk(folder, prefix)
        for entry in lfs.dir(folder) do
            if entry ~= "." and entry ~= ".." then
                local path = folder .. "/" .. entry
                local mode = lfs.attributes(path, "mode")
                if mode == "directory" then
                    walk(path, prefix .. entry .. "/")
                else
                    found[#found + 1] = prefix .. entry .. ":" .. lfs.attributes(path, "size")
                end
            end
        end
    end
    walk(root, "")
    table.sort(found)
    expect_list(found, {"a.txt:5", "sub/b.txt:9", "sub/c.txt:9"}, "files")
end)

test("methods of the modules' objects called by hand refuse another value", function()
    local _, folder = require("lfs").dir(TEST_TEMP_DIR)
    local directory = getmetatable(folder)
    local tcp = getmetatable(require("socket").tcp())
    local cases = {
        {"directory __gc", directory.__gc, {}},
        {"directory close", directory.__index.close, {5}},
        {"directory next", directory.__index.next, {require("lsqlite3").open_memory()}},
        {"tcp close", tcp.__index.close, {folder}},
    }
    for _, case in ipairs(cases) do
        local what, fn, arguments = case[1], case[2], case[3]
        expect_error(function() fn(unpack(arguments, 1, #arguments)) end, "bad argument #1",
                     what)
    end
    expect_true(pcall(folder.close, folder), "the folder closes as before")
end)

test("socket exchanges lines over 127.0.0.1 on an ephemeral port", function()
    local socket = require("socket")
    local server = assert(socket.bind("127.0.0.1", 0))
    server:settimeout(5)
    local address, port = server:getsockname()
    expect_eq(address, "127.0.0.1", "bound address")
    expect_true(tonumber(port) > 0, "ephemeral port")
    local client = assert(socket.connect("127.0.0.1", port))
    client:settimeout(5)
    local peer = assert(server:accept())
    peer:settimeout(5)
    expect_eq(client:send("ping\n"), 5, "bytes sent")
    expect_eq(peer:receive("*l"), "ping", "line at the server")
    peer:send("pong\n")
    expect_eq(client:receive("*l"), "pong", "line at the client")
    peer:close()
    local line, problem = client:receive("*l")
    expect_eq(line, nil, "line after close")
    expect_eq(problem, "closed", "error after close")
    client:close()
    server:close()
end)

test("mime, url and ltn12 script modules work over their cores", function()
    local mime = require("mime")
    expect_eq((mime.b64("card game")), "Y2FyZCBnYW1l", "base64")
    expect_eq((mime.unb64("Y2FyZCBnYW1l")), "card game", "base64 decode")
    local url = require("socket.url").parse("http://player@example.test:8080/deck?x=1#top")
    expect_eq(url.host, "example.test", "host")
    expect_eq(url.port, "8080", "port")
    expect_eq(url.path, "/deck", "path")
    expect_eq(url.query, "x=1", "query")
    local ltn12 = require("ltn12")
    local pieces = {}
    ltn12.pump.all(ltn12.source.string("streamed"), (ltn12.sink.table(pieces)))
    expect_eq(table.concat(pieces), "streamed", "pumped text")
end)
