-- The script host as the scripts meet it: print, the module searcher on the package path,
-- scrambled scripts under res/scripts and the file-data helper.

local function write(path, bytes)
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
end

-- Scrambles bytecode as the project's script scrambler does: the signature hidden, the rest
-- XOR-ed with the one-byte key.
local function scramble(chunk)
    local key = 0x6B
    local bytes = {string.dump(chunk):byte(1, -1)}
    for i = 1, #bytes do
        bytes[i] = bit.bxor(bytes[i], key)
    end
    return string.char(unpack(bytes))
end

test("print takes any values and returns nothing", function()
    expect_eq(select("#", print(1, nil, true, {}, print)), 0, "results")
    expect_eq(select("#", print()), 0, "results of an empty print")
end)

test("require finds plain modules on the package path", function()
    os.execute("mkdir -p '" .. TEST_TEMP_DIR .. "/lib/cards'")
    write(TEST_TEMP_DIR .. "/lib/cards/deck.lua", "return {size = 52, name = ...}")
    package.path = TEST_TEMP_DIR .. "/lib/?.lua;" .. package.path
    local deck = require("cards.deck")
    expect_eq(deck.size, 52, "deck.size")
    expect_eq(deck.name, "cards.deck", "the module name reaches the chunk")
    expect_true(require("cards.deck") == deck, "a second require gives the same module")
end)

test("require restores scrambled scripts under res/scripts", function()
    os.execute("mkdir -p '" .. TEST_TEMP_DIR .. "/res/scripts/rules'")
    write(TEST_TEMP_DIR .. "/res/scripts/rules/score.lua",
          scramble(function() return {points = function(a, b) return a * 10 + b end} end))
    package.path = TEST_TEMP_DIR .. "/res/scripts/?.lua;" .. package.path
    expect_eq(require("rules.score").points(4, 2), 42, "points")

    -- Plain source there is scrambled too: the searcher reports it does not load.
    write(TEST_TEMP_DIR .. "/res/scripts/rules/plain.lua", "return 1")
    local message = package.loaders[2]("rules.plain")
    expect_eq(type(message), "string", "searcher result")
    expect_true(message:find("res/scripts/rules/plain.lua", 1, true), message)
end)

test("CQHelperFunc.getFileData reads whole files, zero bytes included", function()
    write(TEST_TEMP_DIR .. "/blob.bin", "a\0b\255")
    expect_eq(hex(CQHelperFunc:getFileData(TEST_TEMP_DIR .. "/blob.bin")), "61 00 62 ff")
    expect_eq(select("#", CQHelperFunc:getFileData(TEST_TEMP_DIR .. "/none.bin")), 0)
end)

test("CQHelperFunc.getFileData refuses a dot call, a non-string path and extra arguments",
     function()
    write(TEST_TEMP_DIR .. "/blob.bin", "a")
    local path = TEST_TEMP_DIR .. "/blob.bin"
    local function argumentError(index, provided, expected)
        return string.format("error in function 'getFileData'.\n     argument #%d is '%s'; " ..
                             "'%s' expected.\n", index, provided, expected)
    end
    local cases = {
        {function() CQHelperFunc.getFileData(path) end,
         argumentError(1, "string", "CQHelperFunc")},
        {function() CQHelperFunc:getFileData({}) end, argumentError(2, "table", "string")},
        {function() CQHelperFunc:getFileData(path, 1) end,
         argumentError(3, "number", "[no object]")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)
