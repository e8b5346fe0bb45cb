-- The game shell's script functions and the FileOctetsStream class called with selves and
-- arguments no script should pass: each call works, keeps its tolerant contract, or raises an
-- error that names the function, and the program lives on.

local kFolder = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(kFolder .. "../../../support/lua/bad_calls_helper.lua")

local kRandomFunctions = {"random_seed", "random_int", "random_int_with_limit", "random_long",
                          "random_boolean", "random_float", "random_double"}
local kPakFunctions = {"open_launcher_pak", "open_game_pak", "is_file_in_pak", "merge_data_pak",
                       "move_file", "get_writable_path", "is_file_exist"}
local kVoiceFunctions = {"vi_init", "vi_setOnInit", "vi_setOnResponse", "vi_setOnError",
                         "vi_startRecord", "vi_stopRecord"}

-- Values of every kind but strings and numbers, which the pak functions would take as paths.
local kWrongArgumentLists = {
    {},
    {n = 3},
    {{}, {}, {}},
    {true, false, true},
    {print, print, print},
    {io.stdout, io.stdout, io.stdout},
}
local kNumberLists = {{-1, 1e12, 0 / 0}, {1 / 0, -1 / 0, -1e300}, {"7", "x", "-3"}}

test("the random, pak and voice functions check their arguments by name", function()
    local all = {}
    for _, list in ipairs({kRandomFunctions, kPakFunctions, kVoiceFunctions}) do
        for _, name in ipairs(list) do
            all[#all + 1] = name
        end
    end
    expect_eq(functions_not_naming_themselves(globals_named(all), kWrongArgumentLists), "")
    expect_eq(functions_not_naming_themselves(globals_named(kRandomFunctions), kNumberLists), "")
    expect_eq(functions_not_naming_themselves(globals_named(kVoiceFunctions), kNumberLists), "")
    local seed = random_seed
    expect_eq(error_of(function() seed({}) end),
              "bad argument #1 to 'random_seed' (number expected, got table)")
    local exists = is_file_exist
    expect_eq(error_of(function() exists() end),
              "bad argument #1 to 'is_file_exist' (string expected, got no value)")
    local merge = merge_data_pak
    expect_eq(error_of(function() merge(TEST_TEMP_DIR .. "/target.pak", true) end),
              "bad argument #2 to 'merge_data_pak' (string expected, got boolean)")
end)

test("the voice functions keep their tolerant contract", function()
    vi_setOnInit(42)
    vi_setOnResponse()
    vi_setOnError(nil, print)
    expect_eq(select("#", vi_startRecord({})), 0)
    expect_eq(select("#", vi_stopRecord(1, 2)), 0)
end)

test("every stream method refuses a nil, deleted or foreign self by name", function()
    local deleted = FileOctetsStream("none")
    debug.getmetatable(deleted).__gc(deleted)
    local badSelves = {deleted, io.stdout, {}, 5, "x"}
    expect_eq(table.concat(calls_not_naming_themselves(FileOctetsStream, badSelves), "\n"), "")
    expect_eq(table.concat(calls_not_naming_themselves(FileOctetsStream, badSelves, {}, true),
                           "\n"), "")
    expect_eq(error_of(function() deleted:unmarshal_int8() end),
              "invalid 'self' in function 'unmarshal_int8' (the object was freed)")
    local read = deleted.unmarshal_string
    expect_eq(error_of(function() read(nil) end),
              "bad argument #1 to 'unmarshal_string' (FileOctetsStream expected, got nil)")
    expect_eq(error_of(function() FileOctetsStream("none", {}) end),
              "bad argument #2 to 'new' (number expected, got table)")
    -- A stream without a file reads zeros.
    local empty = FileOctetsStream()
    expect_eq(empty:unmarshal_int32(), 0)
    expect_eq(empty:unmarshal_string(), "")
end)
