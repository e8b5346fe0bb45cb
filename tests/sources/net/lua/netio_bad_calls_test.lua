-- Every network script function called with arguments no script should pass, on live, ended
-- and foreign stream handles: each call works, keeps its tolerant contract (nothing for a
-- missing or wrong handle), or raises an error that names the function.

local kFolder = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(kFolder .. "../../../support/lua/bad_calls_helper.lua")

local function network_functions()
    local functions = {}
    local count = 0
    for name, value in pairs(_G) do
        local isNetwork = name:find("^__NetIO") or name == "__reLoadLoacalLuaFile"
        if type(value) == "function" and isNetwork then
            functions[name] = value
            count = count + 1
        end
    end
    return functions, count
end

test("every network function names itself for wrong arguments and dead handles", function()
    local functions, count = network_functions()
    expect_true(count >= 84, count .. " functions")
    local id, ended = __NetIO_TempOctetsBegin()
    __NetIO_TempOctetsEnd(id)
    local live = __NetIO_SendBegin()
    local octets = __NetIO_StringToOctets("ab")
    local argumentLists = {
        {},
        {n = 4},
        {"x", "x", "x", "x"},
        {{}, {}, {}, {}},
        {true, false, true, false},
        {print, print, print, print},
        {-1, 1e12, 0 / 0, 1 / 0},
        {ended, 1, {}, "x"},
        {octets, octets, octets, octets},
        {live, {}, {}, {}},
        {live, "x", print, true},
        {live, {"x", {}}, 1, 1},
    }
    expect_eq(functions_not_naming_themselves(functions, argumentLists), "")
    __NetIO_Cleanup()
    expect_eq(error_of(function() __NetIO_MarshalInt8(live, {}) end),
              "bad argument #2 to '__NetIO_MarshalInt8' (number expected, got table)")
    -- Ended just now, so no later stream can have taken its place.
    local lastId, stale = __NetIO_TempOctetsBegin()
    __NetIO_TempOctetsEnd(lastId)
    expect_eq(select("#", __NetIO_UnmarshalInt8(stale)), 0, "an ended stream reads nothing")
    expect_eq(select("#", __NetIO_MarshalInt8(stale, 1)), 0, "nor is written")
end)
