-- Every effect method and qengine function called with selves and arguments no script should
-- pass: each call works or raises an error that names the function, and the program lives on.

local kFolder = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(kFolder .. "../../../support/lua/bad_calls_helper.lua")

-- An effect object whose __gc the script ran itself: it holds no effect any more.
local function collected(effect)
    getmetatable(effect).__gc(effect)
    return effect
end

local kWrongArgumentLists = {
    {},
    {n = 5},
    {"x", "x", "x", "x", "x"},
    {{}, {}, {}, {}, {}},
    {true, true, true, true, true},
    {-1, 1e12, 0 / 0, -1e12, 1 / 0},
    {print, print, print, print, print},
}

test("every effect method refuses a nil, collected or foreign self by name", function()
    local methods = getmetatable(qengine.createEffect()).__index
    local badSelves = {collected(qengine.createEffect()), SGArray:create(), {}, 3}
    expect_eq(table.concat(calls_not_naming_themselves(methods, badSelves), "\n"), "")
    expect_eq(table.concat(calls_not_naming_themselves(methods, badSelves, "x", 1, {}), "\n"),
              "")
    expect_eq(error_of(function() badSelves[1]:play() end),
              "invalid 'self' in function 'play' (the qengine.Effect was freed)")
    expect_error(function() getmetatable(badSelves[1]).__gc(badSelves[1], 1) end,
                 "_obj_gc needs 1 args!")
end)

test("every effect method and module function checks its arguments by name", function()
    local effect = qengine.createEffect()
    local methods = bound_methods(getmetatable(effect).__index, effect)
    expect_eq(functions_not_naming_themselves(methods, kWrongArgumentLists), "")
    expect_eq(functions_not_naming_themselves(qengine, kWrongArgumentLists), "")
    run_frames(2)
    qengine.setPlayVideoCallback(nil)
end)
