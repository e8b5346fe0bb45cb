-- Runs as scripts/main.lua of the test bundle that game_client_test.cpp builds: checks the
-- start-up from the script side and writes the outcome to "startup_results.txt" in the
-- writable folder.
require "lua_test_helper"

local bundle = __LUA_STARTUP_FILE__:match("^(.*)/scripts/main%.lua$")
local writable = get_writable_path()

local function read_file(path)
    local file = io.open(path, "rb")
    if not file then
        return nil
    end
    local bytes = file:read("*a")
    file:close()
    return bytes
end

local function pak_text(name)
    return CQHelperFunc:getFileData(name)
end

test("an unseeded generator starts from state 0", function()
    expect_eq(random_int(), 0)
end)

test("the script's folders end the package path, in order", function()
    expect_true(bundle, "bundle folder")
    local tail = ";" .. bundle .. "/scripts/?.lua;" .. bundle .. "/res/scripts/?.lua"
    expect_eq(package.path:sub(-#tail), tail, "end of package.path")
    expect_eq(require("shell.scrambled"), "descrambled from res/scripts")
end)

test("the launcher paks promote the download and seed the game pak", function()
    expect_eq(is_file_exist(writable .. "launcher.pak.new"), true)
    expect_eq(is_file_exist(writable .. "game.pak"), false)
    expect_eq(is_file_in_pak("launcher/version.txt"), false)
    open_launcher_pak()
    expect_eq(is_file_exist(writable .. "launcher.pak.new"), false)
    expect_eq(pak_text("launcher/version.txt"), "new download")
    expect_eq(read_file(writable .. "game.pak"), read_file(bundle .. "/shadow.dat"), "game.pak")
    expect_eq(require("launcher.boot"), "booted from the launcher pak")
    expect_eq(type(package.preload["framework.hello"]), "function", "preloaded chunk")
    expect_eq(require("framework.hello"), "from the archive")
end)

test("the game paks replace the launcher paks", function()
    open_game_pak()
    expect_eq(is_file_in_pak("launcher/version.txt"), false)
    expect_eq(is_file_in_pak("game/title.txt"), true)
    expect_eq(pak_text("game/title.txt"), "seeded game", "the writable pak answers first")
end)

test("configuration tables read through FileOctetsStream", function()
    local items = FileOctetsStream("items", 0)
    expect_eq(items:uncompact_uint32(), 3, "count")
    expect_eq(items:unmarshal_string(), "sword")
    expect_eq(items:unmarshal_int32(), -70000)
    expect_eq(items:unmarshal_int16(), -2)
    expect_eq(items:unmarshal_int8(), 7)
    expect_eq(items:unmarshal_bool(), true)
    expect_eq(items:unmarshal_float(), 1.5)
    expect_eq(items:unmarshal_double(), -0.125)
    expect_eq(items:uncompact_uint32(), 65536)

    local shifted = FileOctetsStream:new("items", 1)
    expect_eq(shifted:unmarshal_string(), "sword", "starts at the offset")
    expect_eq(FileOctetsStream("loose", 0):unmarshal_string(), "from res/cfg/auto")
    local missing = FileOctetsStream(nil, 0)
    expect_eq(missing:unmarshal_int32(), 0)
    expect_eq(missing:unmarshal_string(), "")

    expect_true(tostring(items):match("^FileOctetsStream %(0x%x+%)$"), tostring(items))
    expect_eq(getmetatable(items), FileOctetsStream, "the metatable is hidden")
    expect_error(function() return FileOctetsStream.unmarshal_int8({}) end, "FileOctetsStream")
end)

test("merge_data_pak keeps its result codes and shows the merge at once", function()
    expect_eq(merge_data_pak(writable .. "game.pak", bundle .. "/update.diff"), 6)
    expect_eq(pak_text("game/title.txt"), "merged game")
    expect_eq(FileOctetsStream("items", 0):uncompact_uint32(), 4, "merged table")
    expect_eq(merge_data_pak(writable .. "game.pak", bundle .. "/none.diff"), 3)
    expect_eq(merge_data_pak(writable .. "game.pak", bundle .. "/update.diff", string.rep("0", 64)), 3)
    expect_eq(read_file(writable .. "notes.txt"), "a loose file")
    expect_eq(move_file(writable .. "notes.txt", writable .. "moved.txt"), true)
    expect_eq(move_file(writable .. "notes.txt", writable .. "moved.txt"), false)
end)

test("the random functions give the same values everywhere", function()
    random_seed(0)
    expect_eq(random_int(), -1155484576)
    expect_eq(random_int(), -723955400)
    random_seed(0)
    local limited = {}
    for i = 1, 5 do
        limited[i] = random_int_with_limit(10)
    end
    expect_list(limited, {0, 8, 9, 7, 5})
    random_seed(42)
    expect_eq(random_int(), -1170105035)
    random_seed(0)
    expect_eq(random_double(), 0.730967787376657)
    random_seed(0)
    expect_eq(random_float(), 0.7309677600860596)
    random_seed(0)
    expect_eq(random_long(), -4962768465676381896)
    random_seed(0)
    expect_eq(random_boolean(), true)
    random_seed(0)
    expect_eq(random_int_with_limit(-5), 0)
    expect_eq(random_int(), -1155484576, "a bound below 1 draws nothing")
    expect_error(function() random_seed("x") end, "number expected")
end)

test("the SDK functions answer through the channel's manager from the launch on", function()
    expect_eq(__NetIOGetSdkId(), 10)
    expect_eq(__NetIOGetLoginType(), 3)
    expect_list({__NetIOGetLogoTime()}, {800, 2000, 1200})
    expect_eq(__NetIOGetSdkUserCenterName(), "PP用户中心")
end)

test("the newest login handler alone hears a logout", function()
    local heard = {}
    __NetIOSetLoginCallBack(function(code, text) heard[#heard + 1] = "old " .. code end)
    __NetIOSetLoginCallBack(function(code, text) heard[#heard + 1] = code .. " " .. text end)
    -- Nobody is logged in: the answer comes inside the call.
    __NetIOGameLogout()
    expect_list(heard, {"2 0"})
end)

local count, failures = run_tests()
local results = io.open(writable .. "startup_results.txt", "wb")
results:write(__LUA_STARTUP_FILE__, "\n", "cases ", count, "\n", table.concat(failures, "\n"))
results:close()
