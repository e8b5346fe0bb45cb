-- Values, containers, listeners, nodes, layers and the singletons through the Engine2d
-- module: what comes back as a copy, what as a view into its owner, and who owns what.

test("geometry values: constructors, maths and the rectangle's live fields", function()
    expect_list({SGPoint().x, SGPoint().y}, {0, 0}, "SGPoint()")
    expect_eq(SGPoint(3, 4):getLength(), 5, "length")
    local fromSize = SGPoint(SGSize(2, 3))
    expect_list({fromSize.x, fromSize.y}, {2, 3}, "point from size")
    expect_eq(SGSize(sgp(2, 3)).height, 3, "size from point")
    expect_eq(SGPoint(1, 0):getAngle(), 0, "angle of (1, 0)")
    expect_true(math.abs(sgp(0, 1):getAngle(sgp(1, 0)) + 1.5708) < 1e-4, "signed angle")
    local unit = sgp(0, 0):normalize()
    expect_list({unit.x, unit.y}, {1, 0}, "normalize (0, 0)")
    local rect = SGRect(1, 2, 3, 4)
    local origin = rect.origin
    origin.x = 9
    expect_eq(rect:getMinX(), 9, "origin is a view into the rectangle")
    expect_eq(rect:getMidX(), 10.5, "mid x")
    rect.size = SGSize(10, 20)
    expect_eq(rect:getMaxY(), 22, "size assignment copies")
    local parsed = SGRectFromString("{{1,2},{3,4}}")
    expect_list({parsed.origin.x, parsed.size.height}, {1, 4}, "parsed rectangle")
    expect_eq(SGPointFromString("junk").x, 0, "text that does not parse")
end)

test("the class call makes what the constructors make, whichever way it goes", function()
    -- One call site meets a size and a point in turn: what one check refused last it must
    -- still accept from the other constructor, and the other way round.
    for i = 1, 3 do
        local fromSize, fromPoint = SGPoint(SGSize(i, 2)), SGPoint(SGPoint(3, i))
        expect_list({fromSize.x, fromSize.y, fromPoint.x, fromPoint.y}, {i, 2, 3, i},
                    "point from size, then from point")
        local size = SGSize(i % 2 == 0 and SGPoint(i, 1) or SGSize(1, i))
        expect_eq(size.width * size.height, i, "size from point or size")
    end
    -- A view whose owner is gone, of a class the call has accepted before.
    local config = sgBezierConfig()
    config.endPosition = SGPoint(5, 6)
    local gone = config.endPosition
    expect_eq(SGSize(gone).height, 6, "a live view, whose class the call now knows")
    config:delete()
    expect_true(tolua.isnull(gone), "the view went with its owner")
    expect_true(error_of(function() return SGSize(gone) end) ~= nil, "the view that is gone")
    local copied = SGRect(SGRect(1, 2, 3, 4))
    expect_list({copied.origin.x, copied.size.height}, {1, 4}, "a copied rectangle")
    expect_eq(SGRect("1", "2", "3", "4"):getMaxX(), 4, "numbers as text, as the constructor reads")
    -- A new value has no peer, and a peer given to one stays with it.
    local first = SGPoint(1, 2)
    expect_eq(tolua.getpeer(first), nil, "no peer")
    tolua.setpeer(first, {tag = "mine"})
    expect_eq(first.tag, "mine", "the peer set")
    expect_eq(tolua.getpeer(SGPoint(1, 2)), nil, "the next value has none")
    -- Wrong calls are refused as before, a table that is no class table included.
    expect_true(error_of(function() return SGPoint(SGNode:create()) end) ~= nil, "a node")
    expect_true(error_of(function() return SGRect(1, 2, 3) end) ~= nil, "three numbers")
    -- A script's own ".call" is called instead.
    local metatable = getmetatable(SGPoint)
    local registered = rawget(metatable, ".call")
    rawset(metatable, ".call", function(class, x) return "own " .. x end)
    local replaced = SGPoint(7, 8)
    rawset(metatable, ".call", registered)
    expect_eq(replaced, "own 7", "the script's function")
    expect_eq(SGPoint(7, 8).y, 8, "the registered one back")
end)

test("copies are new values; const results are views of the owner", function()
    local node = SGNode:create()
    local color = node:getColor()
    expect_eq(tolua.type(color), "const sgColor3B", "const view")
    node:setColor(sgc3(1, 2, 3))
    expect_list({color.r, color.g, color.b}, {1, 2, 3}, "the view shows the new colour")
    node:setContentSize(SGSize(5, 6))
    local size = node:getContentSize()
    node:setContentSize(SGSize(7, 8))
    expect_eq(size.width, 5, "getContentSize gave a copy")
    local gradient = SGLayerGradient:create(sgc4(1, 2, 3, 4), sgc4(5, 6, 7, 8))
    local first, second = gradient:getStartColor(), gradient:getStartColor()
    expect_true(first ~= second, "two copies")
    expect_list({first.r, second.r}, {1, 1}, "equal values")
    tick(0.1)
    tick(0.1)
    expect_true(tolua.isnull(color), "the view went with the node the frame's pool freed")
    expect_eq(error_of(function() return color.r end),
              "invalid 'self' in accessing variable 'r' (the sgColor3B was freed)",
              "a read a frame later")
end)

test("values a script keeps live through full collections of many others", function()
    local node = SGNode:create()
    node:setContentSize(SGSize(5, 6))
    local kept = {rect = SGRect(1, 2, 3, 4), size = node:getContentSize(), color = sgc3(7, 8, 9)}
    local point = sgp(10, 11)
    local function pointX() return point.x end
    for _ = 1, 3 do
        for i = 1, 2000 do
            local garbage = SGRect(i, i, i, i)
        end
        collectgarbage()
    end
    expect_list({kept.rect:getMaxX(), kept.size.height, kept.color.b, pointX()}, {4, 6, 9, 10},
                "kept in a table and an upvalue")
    expect_true(kept.rect:equals(SGRect(1, 2, 3, 4)), "a method with a new value")
    kept.rect.origin.x = 5
    expect_eq(kept.rect:getMinX(), 5, "a field of a kept value writes through")
    node:setContentSize(kept.size)
    expect_eq(node:getContentSize().width, 5, "a kept value passed back")
    local cast = tolua.cast(SGRect(1, 2, 3, 4), "SGRect")
    collectgarbage()
    expect_eq(cast:getMaxY(), 6, "a cast value outlives the name it was cast from")
end)

test("a field of a value is a view that keeps that value alive and is no value of its own",
     function()
    local origin = SGRect(1, 2, 3, 4).origin
    local color = sgFontDefinition:new_local().m_fontFillColor
    for i = 1, 2000 do
        local garbage = SGRect(i, i, i, i).size
    end
    collectgarbage()
    collectgarbage()
    expect_list({origin.x, origin.y, color.g}, {1, 2, 255},
                "fields of values no name holds any more")
    expect_eq(error_of(function() color:delete() end),
              "delete: the sgColor3B is a field of another value, which frees it (copy it to "
              .. "keep a value of its own)", "a delete")
    expect_eq(tolua.takeownership(origin), false, "takeownership")
    expect_eq(tolua.takeownership(color), false, "takeownership of a native value's field")
    expect_eq(color.g, 255, "the field lives on")
    local copy = sgc3(color.r, color.g, color.b)
    copy:delete()
    expect_true(tolua.isnull(copy), "a copy deletes")
end)

test("a field of a value dies with that value, and each of its own fields with it", function()
    local freed = function(class, variable)
        return "invalid 'self' in accessing variable '" .. variable .. "' (the " .. class ..
               " was freed)"
    end
    local bezier = sgBezierConfig:new()
    local ending = bezier.endPosition
    ending.x = 4
    expect_eq(bezier.endPosition.x, 4, "the view writes into the value")
    bezier:delete()
    expect_true(tolua.isnull(ending), "a field of a deleted value")
    expect_eq(error_of(function() ending.x = 5 end), freed("SGPoint", "x"), "a write")
    expect_eq(error_of(function() return ending.y end), freed("SGPoint", "y"), "a read")
    expect_eq(error_of(function() return ending:getLength() end),
              "invalid 'self' in function 'getLength' (the SGPoint was freed)", "a method")

    local definition = sgFontDefinition:new_local()
    local dimensions = definition.m_dimensions
    getmetatable(definition).__gc(definition)
    expect_true(tolua.isnull(dimensions), "a field of a value collected by hand")
    expect_eq(error_of(function() dimensions.width = 3 end), freed("SGSize", "width"),
              "a write after the collector")

    local rect = SGRect(1, 2, 3, 4)
    local origin = rect.origin
    getmetatable(rect).__gc(rect)
    expect_eq(error_of(function() return origin.x end), freed("SGPoint", "x"),
              "a field of a value held in its userdata")

    local config = sgBezierConfig:new_local()
    config.controlPoint_1.x = 1
    local control = config.controlPoint_1
    config:delete()
    local again = sgBezierConfig:new_local()
    again.controlPoint_1.y = 6
    expect_eq(again.controlPoint_1.y, 6, "a value made later has live fields")
    expect_true(tolua.isnull(control), "the old field stays dead")
    collectgarbage()
    collectgarbage()
end)

test("a value cast to its own class or a base is the value itself", function()
    local rect = SGRect(1, 2, 3, 4)
    expect_true(rawequal(tolua.cast(rect, "SGRect"), rect), "its class")
    expect_true(rawequal(tolua.cast(rect, "const SGRect"), rect), "its const class")
    expect_eq(tolua.cast(rect, "SGPoint"), nil, "another class")
    getmetatable(rect).__gc(rect)
    expect_eq(tolua.cast(rect, "SGRect"), nil, "a collected value")
end)

test("ownership calls leave a value its collection frees to that collection", function()
    local node = SGNode:create()
    for _, case in ipairs({{"a new value", SGRect(1, 2, 3, 4)},
                           {"a result by value", node:getContentSize()},
                           {"a colour", sgc3(1, 2, 3)}}) do
        local what, value = case[1], case[2]
        expect_eq(tolua.takeownership(value), false, what .. ": takeownership")
        expect_eq(tolua.releaseownership(value), false, what .. ": releaseownership")
        expect_true(not tolua.isnull(value), what .. " lives on")
    end
    -- A value made with new is the script's to delete, or to hand to the collection.
    local made = sgColor3B:new()
    expect_eq(tolua.takeownership(made), true, "takeownership of a value made with new")
    expect_eq(tolua.releaseownership(made), true, "releaseownership of it")
    made:delete()
    expect_true(tolua.isnull(made), "deleted")
    local collected = sgColor3B:new()
    collected.g = 4
    expect_eq(tolua.takeownership(collected), true, "handed to the collection")
    collected = nil
    collectgarbage()
    collectgarbage()
end)

test("delete frees a value once and leaves no pointer behind", function()
    local color = sgColor3B:new()
    color.r = 7
    color:delete()
    expect_eq(error_of(function() return color.r end),
              "invalid 'self' in accessing variable 'r' (the sgColor3B was freed)",
              "use after delete")
    local collected = sgColor4B()
    collected:delete()
    collected = nil
    collectgarbage()
    collectgarbage()
end)

test("a value collected or deleted by hand raises the self error on its next use", function()
    -- class, a new value (Lua owns it), a use of self, the self error's end; a class whose
    -- package declares a destructor is deleted by hand too.
    local cases = {
        {"AssetsManager", function() return AssetsManager:new_local() end,
         function(v) return v:getPackageUrl() end, "function 'getPackageUrl'", true},
        {"SceneReader", function() return SceneReader:new_local() end,
         function(v) return v:getNodeByTag(1) end, "function 'getNodeByTag'", true},
        {"SGPoint", function() return SGPoint(1, 2) end,
         function(v) return v.x end, "accessing variable 'x'"},
        {"SGRect", function() return SGRect(1, 2, 3, 4) end,
         function(v) return v.origin end, "accessing variable 'origin'"},
        {"SGSize", function() return SGSize(1, 2) end,
         function(v) return v.width end, "accessing variable 'width'"},
        {"sgBezierConfig", function() return sgBezierConfig:new_local() end,
         function(v) return v.endPosition end, "accessing variable 'endPosition'", true},
        {"sgBlendFunc", function() return sgBlendFunc:new_local() end,
         function(v) return v.src end, "accessing variable 'src'", true},
        {"sgColor3B", function() return sgColor3B() end,
         function(v) return v.r end, "accessing variable 'r'", true},
        {"sgColor4B", function() return sgColor4B() end,
         function(v) return v.a end, "accessing variable 'a'", true},
        {"sgColor4F", function() return sgColor4F() end,
         function(v) return v.g end, "accessing variable 'g'", true},
        {"sgFontDefinition", function() return sgFontDefinition:new_local() end,
         function(v) return v.m_fontSize end, "accessing variable 'm_fontSize'"},
        {"sgTexParams", function() return sgTexParams:new_local() end,
         function(v) return v.wrapS end, "accessing variable 'wrapS'", true},
    }
    local ends = {
        {"__gc", function(v) getmetatable(v).__gc(v) end},
        {"delete", function(v) v:delete() end},
    }
    for _, case in ipairs(cases) do
        for _, ending in ipairs(ends) do
            if ending[1] == "__gc" or case[5] then
                local what = case[1] .. " after " .. ending[1]
                local value = case[2]()
                expect_eq(tolua.type(value), case[1], what .. ": type")
                ending[2](value)
                expect_eq(error_of(function() return case[3](value) end),
                          "invalid 'self' in " .. case[4] .. " (the " .. case[1] ..
                          " was freed)", what)
                expect_eq(tolua.isnull(value), true, what .. ": isnull")
                -- As the collector runs once more when the value is collected.
                getmetatable(value).__gc(value)
            end
        end
    end
    collectgarbage()
    collectgarbage()
end)

test("a collector called by hand with a value it does not collect does nothing", function()
    local node = SGNode:create()
    node:setTag(7)
    local point = SGPoint(1, 2)
    for _, collector in ipairs({getmetatable(node).__gc, getmetatable(point).__gc}) do
        for _, value in ipairs({"x", 12, {}, false, io.stdout}) do
            expect_true(pcall(collector, value), "collector of " .. tostring(value))
        end
        collector()
    end
    expect_eq(node:getTag(), 7, "the node lives on")
    expect_eq(point.y, 2, "the point lives on")
end)

test("boxed values and strings", function()
    local box = SGInteger:new(2.9)
    expect_eq(box:getValue(), 2, "integer box truncates")
    box:release()
    local single = SGFloat:create(0.1):getValue()
    expect_true(single ~= 0.1 and math.abs(single - 0.1) < 1e-7, "float box is single precision")
    expect_eq(SGString:create("0"):boolValue(), false, "'0'")
    expect_eq(SGString:create("no"):boolValue(), true, "'no'")
    expect_eq(SGString:create("ab\0cd"):getCString(), "ab", "text stops at a zero byte")
    expect_eq(SGString:create("12abc"):intValue(), 12, "intValue")
    expect_eq(SGString:createWithContentsOfFile("missing.txt"), nil, "unreadable file")
end)

test("engine objects: one userdata each, nil after the engine destroys them", function()
    local box = SGInteger:new(5)
    expect_eq(box:retainCount(), 1, "new hands the script one reference")
    local array = SGArray:create()
    array:addObject(box)
    expect_true(rawequal(array:objectAtIndex(0), box), "the same userdata comes back")
    array:removeAllObjects()
    box:release()
    expect_eq(error_of(function() box:getValue() end),
              "invalid 'self' in function 'getValue' (the SGInteger was freed)",
              "method on a destroyed object")
end)

test("containers: lookups, keys and reference counts", function()
    local dict = SGDictionary:create()
    local value = SGString:create("v")
    dict:setObject(value, "12")
    expect_true(rawequal(dict:objectForKey(12), value),
                "a numeric key string takes the integer form")
    expect_eq(dict:valueForKey("missing"):getCString(), "", "valueForKey of a missing key")
    expect_eq(SGDictionary:create():allKeys(), nil, "no keys")
    expect_eq(dict:objectForKey(99), nil, "missing key")
    local array = SGArray:create()
    local other = SGString:create("o")
    expect_eq(array:indexOfObject(other), 4294967295, "not an element")
    array:addObject(value)
    local count = value:retainCount()
    array:removeObject(value, false)
    expect_eq(value:retainCount(), count, "removal without release")
    value:release()
    expect_eq(array:lastObject(), nil, "empty array")
    local points = SGPointArray:create(5)
    expect_eq(points:count(), 0, "capacity only")
    points:add(sgp(1, 1))
    points:add(sgp(2, 2))
    expect_eq(points:get(99).x, 2, "past the end gives the last point")
    -- Each call hands out a copy the script value owns: the leak checks catch one left behind.
    for _ = 1, 3 do
        expect_eq(points:fetchPoints().y, 1, "fetchPoints gives the first point")
    end
    expect_eq(SGPointArray:create(1):fetchPoints(), nil, "fetchPoints of an empty list")
    local set = SGSet:create()
    expect_eq(set:anyObject(), nil, "empty set")
    set:addObject(other)
    expect_true(rawequal(set:anyObject(), other), "any object")
end)

test("listeners: consecutive ids, removal by id, tag and event", function()
    local node, other = SGNode:create(), SGNode:create()
    local first = node:addNodeEventListener(NODE_EVENT, function() end)
    local second = other:addNodeEventListener(NODE_ENTER_FRAME_EVENT, function() end, 7)
    expect_eq(second, first + 1, "ids are consecutive across objects")
    local frames = 0
    node:addNodeEventListener(NODE_ENTER_FRAME_EVENT, function(dt) frames = frames + 1 end, 7)
    local scene = SGScene:create()
    scene:addChild(node)
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    tick(0.1)
    expect_eq(frames, 0, "no frame events before scheduleUpdate")
    node:scheduleUpdate()
    tick(0.1)
    tick(0.1)
    expect_eq(frames, 2, "one call per frame once scheduled")
    node:removeNodeEventListenersByEvent(NODE_EVENT)
    tick(0.1)
    expect_eq(frames, 3, "removing another kind leaves the frame listener")
    node:removeNodeEventListenersByTag(7)
    tick(0.1)
    expect_eq(frames, 3, "removed by tag")
end)

test("nodes: chains, children, renamed entries and conversions", function()
    local node = SGNode:create()
    node:setPosition(sgp(10, 20))
    expect_list({node:getPosition()}, {10, 20}, "point form")
    node:setPosition(11, 21)
    expect_list({node:getPosition(1, 2)}, {11, 21}, "seeds are overwritten")
    expect_eq(node:getPositionInSGPoint().y, 21, "getPositionInSGPoint")
    expect_eq(node:getChildren(), nil, "no children yet")
    local child = SGLayerColor:create(sgc4(1, 2, 3, 4), 10, 10)
    node:addChild(child, 5, 7)
    expect_eq(node:getChildrenCount(), 1, "one child")
    expect_eq(child:getZOrder(), 5, "z order")
    local found = node:getChildByTag(7)
    expect_true(rawequal(found, child), "same userdata")
    expect_eq(tolua.type(found), "SGLayerColor", "pushed under its dynamic class")
    expect_eq(tolua.type(node:getChildren()), "SGArray", "the children array")
    expect_eq(node:getScene(), nil, "not running")
    expect_eq(node:getBoundingBox().size.width, 0, "getBoundingBox")
    node:setIgnoreAnchorPointForPosition(true)
    expect_eq(node:isIgnoreAnchorPointForPosition(), true, "renamed setter")
    expect_eq(node:getNumberOfRunningActions(), node:numberOfRunningActions(), "renamed getter")
    local world = node:convertToWorldSpace(sgp(1, 1))
    expect_list({world.x, world.y}, {12, 22}, "to world space")
    node:removeChild(child)
    expect_eq(node:getChildrenCount(), 0, "removed")
end)

test("renamed entries name the engine method in the self error", function()
    local node = SGNode:create()
    tick(0.1) -- the frame's pool frees the node, which disarms its userdata
    local cases = {
        {function() node:getPositionInSGPoint() end, "getPosition"},
        {function() node:setIgnoreAnchorPointForPosition(true) end,
         "ignoreAnchorPointForPosition"},
        {function() node:getBoundingBox() end, "boundingBox"},
        {function() node:getNumberOfRunningActions() end, "numberOfRunningActions"},
        {function() node:enter() end, "enter"},
        {function() node:addNodeEventListener(NODE_EVENT, print) end, "addScriptEventListener"},
        {function() node:setPosition(1, 2) end, "setPosition"},
    }
    for _, case in ipairs(cases) do
        expect_eq(error_of(case[1]),
                  "invalid 'self' in function '" .. case[2] .. "' (the SGNode was freed)",
                  case[2])
    end
end)

test("layers, scenes and the multiplex", function()
    local color = SGLayerColor:create(sgc4(10, 20, 30, 40))
    local size = color:getContentSize()
    expect_list({size.width, size.height}, {480, 320}, "window-sized colour layer")
    local sized = SGLayerColor:create(sgc4(10, 20, 30, 40), 100, 50)
    expect_eq(sized:getContentSize().height, 50, "explicit size")
    expect_eq(sized:getOpacity(), 40, "alpha is the opacity")
    local blend = sized:getBlendFunc()
    expect_list({blend.src, blend.dst}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, "blend")
    local first, second = SGLayer:create(), SGLayer:create()
    local multiplex = SGLayerMultiplex:createWithLayer(first)
    multiplex:addLayer(second)
    multiplex:switchTo(1)
    expect_true(rawequal(multiplex:getChildByTag(-1) or second, second), "switched")
    multiplex:switchTo(-1)
    expect_eq(tolua.type(SGScene:create()), "SGScene", "scene")
    expect_eq(SGScene:create():isKeypadEnabled(), false, "scenes answer layer functions")
end)

test("director, scheduler and configuration", function()
    local director = SGDirector:sharedDirector()
    expect_true(rawequal(director, SGDirector:sharedDirector()), "one userdata")
    local winSize = director:getWinSize()
    expect_list({winSize.width, winSize.height}, {480, 320}, "window size")
    expect_eq(director:getProjection(), kSGDirectorProjection3D, "default projection")
    director:setProjection(kSGDirectorProjection2D)
    expect_eq(director:getProjection(), kSGDirectorProjection2D, "projection")
    local scheduler = director:getScheduler()
    expect_eq(tolua.type(scheduler), "SGScheduler", "scheduler")
    expect_true(error_of(function() scheduler:scheduleScriptFunc(nil, 0, false) end)
                :find("'scheduleScriptFunc'", 1, true), "nil handler")
    expect_true(error_of(function() scheduler:scheduleScriptFunc(function() end, 0) end)
                :find("'scheduleScriptFunc'", 1, true), "missing paused flag")
    local steps = {}
    local entry = scheduler:scheduleScriptFunc(function(dt) steps[#steps + 1] = dt end, 0, false)
    director:runWithScene(SGScene:create())
    tick(0.25)
    tick(0.25)
    tick(0.25)
    expect_true(#steps >= 2, "called on the updates after the first")
    scheduler:unscheduleScriptEntry(entry)
    scheduler:unscheduleScriptEntry(99999)
    local count = #steps
    tick(0.25)
    tick(0.25)
    expect_eq(#steps, count, "stopped")
    local config = SGConfiguration:sharedConfiguration()
    expect_eq(config:getCString("no.such.key"), nil, "no text, no default")
    expect_eq(config:getCString("no.such.key", "fallback"), "fallback", "default")
    expect_eq(config:getNumber("no.such.key"), 0, "number default")
    expect_eq(config:getBool("no.such.key"), false, "boolean default")
    expect_eq(error_of(function() director.endToLua() end),
              "error in function 'endToLua'.\n" ..
              "     argument #1 is '[no object]'; 'SGDirector' expected.\n",
              "endToLua")
end)

test("time values and the application", function()
    expect_eq(SGTime:timersubEngine2d(nil, nil), 0, "nil time values")
    expect_eq(SGTime:gettimeofdayEngine2d(nil, nil), 0, "nothing to fill")
    expect_eq(rawget(getmetatable(sg_timeval), "new"), nil, "no constructor for time values")
end)

test("an enter handler adding children with itself stops at a catchable nesting error", function()
    -- Each child's enter handler adds a new child carrying the same handler, so every addChild
    -- runs inside the one before until the host refuses to nest further.
    local function grow(root)
        local depth, failure = 0, nil
        local function listen(node)
            node:addNodeEventListener(NODE_EVENT, function(event)
                if event.name ~= "enter" or failure then
                    return
                end
                depth = depth + 1
                local ok, message = pcall(function()
                    local child = SGNode:create()
                    listen(child)
                    node:addChild(child)
                end)
                if not ok then
                    failure = message
                end
            end)
        end
        listen(root)
        local scene = SGNode:create()
        scene:enter()
        scene:addChild(root)
        scene:removeAllChildrenWithCleanup(true)
        scene:cleanup()
        return depth, failure
    end
    local depth, failure = grow(SGNode:create())
    expect_true(tostring(failure):find("too many nested calls", 1, true) ~= nil,
                "the deepest handler fails: " .. tostring(failure))
    expect_true(depth > 20, "nested " .. depth .. " handlers first")
    local again = grow(SGNode:create())
    expect_eq(again, depth, "the errors left the nesting count as it was")
end)
