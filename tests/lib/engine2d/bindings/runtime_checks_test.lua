-- The binding runtime's own functions (class collectors and events, the tolua table) called by
-- hand with values Lua never gives them: each refuses with a script error, or answers as for
-- any value it does not take, and frees nothing.

local function dead_point()
    local point = SGPoint:new_local(1, 2)
    getmetatable(point).__gc(point)
    return point
end

test("a class's collector frees only a value the script owns as that class", function()
    local scene = SGScene:create()
    local sprite = SGSprite:create()
    scene:addChild(sprite)
    local point = SGPoint:new_local(1, 2)
    local refused = {
        {"a value of another class", getmetatable(SGSize), point},
        {"a live engine object of another class", getmetatable(ActionManager), sprite},
        {"a userdata of another kind", getmetatable(SGPoint), require("lsqlite3").open_memory()},
        {"a collected value", getmetatable(SGPoint), dead_point()},
        {"no value", getmetatable(SGPoint)},
        {"a plain table", getmetatable(SGPoint), {}},
    }
    for _, case in ipairs(refused) do
        local what, metatable, value = case[1], case[2], case[3]
        expect_true(type(metatable[".collector"]) == "function", what .. ": a collector")
        expect_error(function() metatable[".collector"](value) end,
                     "owned by the script expected", what)
    end
    expect_eq(point.x, 1, "the point lives on")
    expect_true(not tolua.isnull(sprite), "the sprite lives on")
    expect_true(sprite:getParent() == scene, "in its scene")

    getmetatable(point)[".collector"](point)
    expect_true(tolua.isnull(point), "its own class's collector frees the owned value")
    expect_error(function() getmetatable(point)[".collector"](point) end,
                 "a collected value", "a second call")
    collectgarbage()
end)

test("class events called by hand with a plain table or without key or value refuse", function()
    local cases = {
        {"__index", getmetatable(HSV), {{}}, "object or class expected, got plain table"},
        {"__index", getmetatable(SGPoint), {{}, "x"}, "object or class expected, got plain table"},
        {"__index", getmetatable(SGPoint), {}, "object or class expected, got no value"},
        {"__index", getmetatable(SGPoint), {SGPoint:new_local(1, 2)}, "key expected, got no value"},
        {"__newindex", getmetatable(SGNode), {{}, "x"}, "got plain table"},
        {"__newindex", getmetatable(SGPoint), {5, "x", 1}, "got number"},
        {"__newindex", getmetatable(SGNode), {SGNode:create(), "x"},
         "value expected, got no value"},
    }
    for _, case in ipairs(cases) do
        local event, metatable, arguments, text = case[1], case[2], case[3], case[4]
        expect_error(function() metatable[event](unpack(arguments, 1, #arguments)) end, text,
                     event .. " with " .. #arguments .. " arguments")
    end
    local node = SGNode:create()
    getmetatable(SGNode).__newindex(node, "field", 7)
    expect_eq(node.field, 7, "by hand with every argument")
    expect_eq(getmetatable(SGPoint).__index(SGPoint:new_local(3, 4), "y"), 4, "a field read")
end)

test("the tolua functions check their arguments", function()
    local node = SGNode:create()
    expect_error(function() tolua.inherit(1) end, "table expected, got number", "inherit")
    expect_error(function() tolua.inherit({}) end, "value expected", "inherit without object")
    expect_error(function() tolua.setpeer(node, 5) end, "table expected, got number",
                 "setpeer with a number")
    expect_error(function() tolua.setpeer(5, {}) end, "userdata expected, got number",
                 "setpeer on a number")
    expect_eq(tolua.getpeer(node), nil, "no peer was set")
    tolua.setpeer(node, nil)
    expect_eq(tolua.getpeer(), nil, "getpeer without a value")
    expect_eq(tolua.type(), "nil", "type without a value")
    local cases = {
        {"takeownership", node, "an engine object"},
        {"takeownership", newproxy(), "an empty userdata"},
        {"takeownership", dead_point(), "a collected value"},
        {"releaseownership", newproxy(), "an empty userdata"},
        {"releaseownership", dead_point(), "a collected value"},
        {"releaseownership", 5, "a number"},
    }
    for _, case in ipairs(cases) do
        expect_eq(tolua[case[1]](case[2]), false, case[1] .. " of " .. case[3])
    end
    debug.getregistry().tolua_commonclass.__gc()
    debug.getregistry().tolua_commonclass.__gc(newproxy())
    expect_true(not tolua.isnull(node), "the node lives on")
end)

test("another library's userdata is no bound value: not taken, not collected", function()
    local database = require("lsqlite3").open_memory()
    local file = io.tmpfile()
    local bezier = sgBezierConfig:new()
    local view = bezier.endPosition
    local cases = {
        {"a database", database},
        {"a file", file},
        {"a field of a value", view},
    }
    for _, case in ipairs(cases) do
        expect_eq(tolua.takeownership(case[2]), false, "takeownership of " .. case[1])
        expect_eq(tolua.releaseownership(case[2]), false, "releaseownership of " .. case[1])
    end
    for _, class in ipairs({SGNode, SGPoint, sgBezierConfig}) do
        getmetatable(class).__gc(database)
        getmetatable(class).__gc(file)
    end
    expect_eq(database:exec("create table t (a)"), 0, "the database works on")
    file:write("kept")
    file:seek("set")
    expect_eq(file:read("*a"), "kept", "the file works on")
    file:close()
    database:close()
    view.x = 2
    bezier:delete()
    expect_true(tolua.isnull(view), "the value frees its field")
end)
