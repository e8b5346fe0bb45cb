-- The package reader on a small fixture: call forms as scripts write them, the overloads
-- scripts cannot reach dropped, struct members as fields and enum values counted on and described.
--   luajit package_reader_test.lua TOOLS_APIREF_DIR FIXTURE_DIR
package.path = arg[1] .. "/?.lua;" .. (arg[0]:match("^(.*)/") or ".") .. "/?.lua;"
               .. package.path
local read = require("package_reader")
local names = read(arg[2], "Root.pkg")

local expectations = require("expectations")
local expect = expectations.expect
local function forms(name)
    local entry = names[name]
    return entry and entry.forms and table.concat(entry.forms, " / ") or "nil"
end

expect("class base", names.SGThing and names.SGThing.base, "SGObject")
expect("class comment", names.SGThing and names.SGThing.text,
       "A thing with every kind of declaration.")
expect("a class of an earlier module is not the module's", names.SGObject, nil)

local cases = {
    -- The member-function-pointer overload is out of reach.
    {"SGThing.create", "SGThing:create(name) -> SGThing"},
    {"SGThing.setPosition", "thing:setPosition(x, y)"},
    -- Numbers passed by pointer come back as results.
    {"SGThing.getPosition", "thing:getPosition([x], [y]) -> x, y"},
    {"SGThing.getPositionInPoint", "thing:getPositionInPoint() -> SGPoint"},
    -- The state parameter and tolua_outside vanish.
    {"SGThing.readBytes", "thing:readBytes(path, [strict]) -> value"},
    {"SGThing.onEvent", "thing:onEvent(handler, [tag])"},
    {"SGThing.getName", "thing:getName() -> string"},
    -- A string passed by reference comes back after the result; one passed by value does not.
    {"SGThing.find", "thing:find(name, path) -> SGThing, name"},
    -- A Lua keyword cannot follow a colon: the call is written with brackets.
    {"SGThing.end", 'thing["end"](thing)'},
    {"SGThing.repeat", 'SGThing["repeat"](SGThing, times) -> boolean'},
    -- The markers of results the caller owns vanish.
    {"SGThing.load", "SGThing:load(path) -> SGThing"},
    {"SGThing.adopt", "thing:adopt(image, key) -> SGThing"},
    -- Nor can a keyword name a parameter.
    {"SGThing.span", "thing:span(start, endValue)"},
    {"sgPair.new", "sgPair:new(first, second) -> sgPair"},
    {"sgPair.delete", "pair:delete()"},
    {"makePoint", "makePoint(x, y) -> SGPoint"},
}
for _, case in ipairs(cases) do
    expect(case[1], forms(case[1]), case[2])
end
expect("comment above a function", names["SGThing.create"].text, "Makes a thing.")
expect("a function argument makes a listener", names["SGThing.onEvent"].takesFunction, true)
expect("the engine name of a rename is no script name", names["SGThing.getPosition"].forms[2], nil)

for _, case in ipairs({{"kFlagA", 1}, {"kFlagB", 16}, {"SGThing.kThingFirst", 0},
                       {"SGThing.kThingSecond", 5}, {"SGThing.kThingThird", 6}}) do
    expect(case[1], names[case[1]] and names[case[1]].value, case[2])
end
expect("comment above an enum item", names["SGThing.kThingSecond"].text, "The second thing.")
expect("an item's comment is its own", names["SGThing.kThingThird"].text, nil)
expect("struct member", names["sgPair.first"] and names["sgPair.first"].kind, "field")
expect("struct member type", names["sgPair.second"] and names["sgPair.second"].type, "number")
expect("the embedded chunk declares nothing", names["tolua.fixtureChunk"], nil)

expectations.finish("package reader")
