-- Actions through the Engine2d module: class names, creation and the
-- overload chains with their errors, eases and splines run on nodes by the director, copies,
-- reverses and the action manager. tick(seconds) runs one director frame.

local function near(actual, expected, what, tolerance)
    if math.abs(actual - expected) > (tolerance or 1e-4) then
        error(what .. " is " .. tostring(actual) .. ", expected " .. tostring(expected), 2)
    end
end

-- A running scene with one node; the first frame after runAction reports the start.
local function stage()
    local scene = SGScene:create()
    local node = SGNode:create()
    scene:addChild(node)
    local director = SGDirector:sharedDirector()
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
    tick(0.1)
    return node
end

local function pointsOf(list)
    local points = SGPointArray:create(#list)
    for _, p in ipairs(list) do
        points:add(sgp(p[1], p[2]))
    end
    return points
end

test("eases are pushed as their own class and hand their curve to the inner action", function()
    local node = stage()
    local ease = SGEaseIn:create(SGScaleTo:create(1, 3), 2)
    expect_eq(tolua.type(ease), "SGEaseIn", "type")
    node:runAction(ease)
    tick(0.25) -- the start
    tick(0.25)
    tick(0.25)
    near(node:getScale(), 1 + 2 * 0.25, "scale at half time") -- 0.5 squared
    tick(0.25)
    tick(0.25)
    near(node:getScale(), 3, "end scale")
    expect_eq(node:numberOfRunningActions(), 0, "done")
end)

test("every ease class creates around an inner action", function()
    local plain = {
        "SGActionEase", "SGEaseExponentialIn", "SGEaseExponentialOut", "SGEaseExponentialInOut",
        "SGEaseSineIn", "SGEaseSineOut", "SGEaseSineInOut", "SGEaseBounce", "SGEaseBounceIn",
        "SGEaseBounceOut", "SGEaseBounceInOut", "SGEaseBackIn", "SGEaseBackOut",
        "SGEaseBackInOut", "SGEaseElastic", "SGEaseElasticIn", "SGEaseElasticOut",
        "SGEaseElasticInOut",
    }
    for _, name in ipairs(plain) do
        local ease = _G[name]:create(SGScaleTo:create(2, 1))
        expect_eq(tolua.type(ease), name, name)
        expect_eq(ease:getDuration(), 2, name .. " duration")
        expect_error(function() _G[name]:create() end, "error in function 'create'.", name)
        expect_eq(_G[name]:create(nil), nil, name .. " around nil")
    end
    for _, name in ipairs({"SGEaseRateAction", "SGEaseIn", "SGEaseOut", "SGEaseInOut"}) do
        expect_eq(tolua.type(_G[name]:create(SGScaleTo:create(2, 1), 3)), name, name)
        expect_error(function() _G[name]:create(SGScaleTo:create(2, 1)) end,
                     "error in function 'create'.", name .. " without a rate")
    end
end)

test("the elastic chain takes the action alone or with a period", function()
    local node = stage()
    local default = SGEaseElasticOut:create(SGScaleTo:create(1, 2))
    local given = SGEaseElasticOut:create(SGScaleTo:create(1, 2), 0.5)
    expect_eq(tolua.type(default), "SGEaseElasticOut", "default type")
    -- The two periods put their nodes in different places at the same time.
    local other = SGNode:create()
    node:getParent():addChild(other)
    node:runAction(default)
    other:runAction(given)
    tick(0.1)
    tick(0.2)
    expect_true(math.abs(node:getScale() - other:getScale()) > 1e-3, "the periods differ")
    expect_error(function() SGEaseElasticOut:create(SGScaleTo:create(1, 2), "x") end,
                 "error in function 'create'.", "wrong period")
end)

test("scale and rotate chains take one value or one per axis", function()
    local node = stage()
    node:runAction(SGScaleTo:create(1, 2))
    node:runAction(SGScaleTo:create(1, 3, 4))
    tick(0.5)
    tick(1)
    near(node:getScaleX(), 3, "x scale")
    near(node:getScaleY(), 4, "y scale")
    expect_error(function() SGScaleTo:create(1) end, "error in function 'create'.",
                 "too few numbers")
end)

test("copy and reverse keep the class and the duration", function()
    local ease = SGEaseSineIn:create(SGEaseIn:create(SGScaleTo:create(3, 2), 2))
    ease:setTag(5)
    local copy = ease:copy()
    expect_eq(tolua.type(copy), "SGEaseSineIn", "copy type")
    expect_true(not rawequal(copy, ease), "a new object")
    expect_eq(copy:getDuration(), 3, "copy duration")
    copy:release()
    -- A scale-to has no reverse, so neither has an ease around it.
    expect_eq(ease:reverse(), nil, "no reverse")
    expect_eq(SGEaseElastic:create(SGScaleTo:create(1, 1)):reverse(), nil, "elastic base")
end)

test("a spline moves its node through the points and back", function()
    local node = stage()
    local points = pointsOf({{0, 0}, {100, 0}, {100, 100}})
    local spline = SGCatmullRomTo:create(2, points)
    expect_eq(tolua.type(spline), "SGCatmullRomTo", "type")
    expect_true(rawequal(spline:getPoints(), points), "its own array")
    node:runAction(spline)
    tick(0.5)
    tick(0.5)
    tick(0.5)
    near(node:getPositionX(), 100, "x at half time")
    near(node:getPositionY(), 0, "y at half time")
    tick(1)
    near(node:getPositionY(), 100, "y at the end")

    local by = SGCardinalSplineBy:create(1, pointsOf({{0, 0}, {10, 0}, {10, 10}}), 0.5)
    node:setPosition(50, 50)
    node:runAction(by:reverse())
    tick(0.5)
    tick(1)
    near(node:getPositionX(), 40, "reverse x")
    near(node:getPositionY(), 40, "reverse y")

    -- The finished spline went with its frame; a new one takes another array.
    expect_error(function() spline:getPoints() end, "invalid 'self'", "freed spline")
    local fresh = SGCatmullRomTo:create(2, pointsOf({{0, 0}, {5, 5}}))
    local replaced = pointsOf({{1, 1}, {2, 2}})
    fresh:setPoints(replaced)
    expect_true(rawequal(fresh:getPoints(), replaced), "replaced array")
end)

test("spline arrays without a segment and wrong arguments are refused", function()
    expect_eq(SGCardinalSplineTo:create(1, pointsOf({{1, 1}}), 0.5), nil, "one point")
    expect_eq(SGCatmullRomBy:create(1, SGPointArray:create(0)), nil, "no point")
    expect_eq(SGCatmullRomTo:create(1, nil), nil, "nil array")
    expect_error(function() SGCatmullRomTo:create(1) end, "error in function 'create'.",
                 "missing array")
    expect_error(function() SGCardinalSplineTo:create(1, pointsOf({{0, 0}, {1, 1}})) end,
                 "error in function 'create'.", "missing tension")
end)

test("the action manager runs, finds, pauses and removes actions", function()
    local node = stage()
    local manager = SGDirector:sharedDirector():getActionManager()
    expect_eq(tolua.type(manager), "SGActionManager", "type")
    local action = SGScaleTo:create(1, 2)
    action:setTag(9)
    manager:addAction(action, node, false)
    expect_eq(manager:numberOfRunningActionsInTarget(node), 1, "running")
    expect_true(rawequal(manager:getActionByTag(9, node), action), "found by tag")
    expect_eq(manager:getActionByTag(8, node), nil, "no such tag")
    local paused = manager:pauseAllRunningActions()
    expect_eq(tolua.type(paused), "SGSet", "paused set")
    paused:retain()
    tick(0.5)
    tick(0.5)
    near(node:getScale(), 1, "paused")
    manager:resumeTargets(paused)
    paused:release()
    manager:removeAction(nil)
    manager:removeActionByTag(9, node)
    expect_eq(manager:numberOfRunningActionsInTarget(node), 0, "removed")
end)

test("speed and follow", function()
    local node = stage()
    local speed = SGSpeed:create(SGScaleTo:create(1, 3), 2)
    expect_eq(speed:getSpeed(), 2, "speed")
    speed:setSpeed(4)
    expect_eq(speed:getSpeed(), 4, "new speed")
    local follow = SGFollow:create(node)
    expect_eq(follow:isBoundarySet(), false, "no boundary")
    expect_eq(SGFollow:create(node, SGRect(0, 0, 960, 640)):isBoundarySet(), true, "boundary")
    follow:setBoudarySet(true)
    expect_eq(follow:isBoundarySet(), true, "set by the misspelt name")
    expect_error(function() SGFollow:create(node, nil, 1) end, "error in function 'create'.",
                 "nil rectangle")
end)

local function arrayOf(...)
    local array = SGArray:create()
    for _, action in ipairs({...}) do
        array:addObject(action)
    end
    return array
end

test("sequences and spawns from arrays or pairs", function()
    expect_eq(SGSequence:create(SGArray:create()), nil, "empty sequence")
    expect_eq(SGSpawn:create(SGArray:create()), nil, "empty spawn")
    local single = SGSequence:create(arrayOf(SGScaleTo:create(2, 3)))
    expect_eq(tolua.type(single), "SGSequence", "one action")
    expect_eq(single:getDuration(), 2, "one action's duration")
    expect_eq(SGSequence:createWithTwoActions(nil, SGDelayTime:create(1)), nil, "nil first")
    expect_eq(SGSpawn:createWithTwoActions(SGDelayTime:create(1), nil), nil, "nil second")
    expect_error(function() SGSequence:createWithTwoActions(SGDelayTime:create(1)) end,
                 "error in function 'createWithTwoActions'.", "one of two")
    expect_error(function() SGSequence:create(SGDelayTime:create(1)) end,
                 "error in function 'create'.", "an action for the array")

    local node = stage()
    local sequence = SGSequence:createWithTwoActions(SGDelayTime:create(1),
                                                     SGEaseOut:create(SGScaleTo:create(1, 3), 1))
    expect_eq(sequence:getDuration(), 2, "summed duration")
    local spawn = SGSpawn:create(arrayOf(sequence, SGDelayTime:create(3)))
    expect_eq(spawn:getDuration(), 3, "the longer duration")
    node:runAction(spawn)
    tick(0.1)
    tick(1)
    near(node:getScale(), 1, "still in the delay")
    tick(0.5)
    near(node:getScale(), 2, "half way through the scale")
    tick(1)
    expect_eq(node:numberOfRunningActions(), 1, "the spawn waits for its delay")
    tick(1)
    near(node:getScale(), 3, "end scale")
    expect_eq(node:numberOfRunningActions(), 0, "done")
end)

test("repeat counts from scripts are checked", function()
    local cases = {
        {3, 1.5}, {1, 0.5}, {2.9, 1}, -- counts are truncated
        {1e12, 16777216 * 0.5}, -- beyond 2^24 a float progress cannot tell cycles apart
    }
    for _, case in ipairs(cases) do
        local repeated = SGRepeat:create(SGScaleTo:create(0.5, 2), case[1])
        expect_eq(tolua.type(repeated), "SGRepeat", "type for " .. case[1])
        expect_eq(repeated:getDuration(), case[2], "duration for " .. case[1])
    end
    for _, count in ipairs({0, -1, 0 / 0}) do
        local repeated = SGRepeat:create(SGScaleTo:create(0.5, 2), count)
        expect_true(repeated:getDuration() < 1e-6, "no cycle for " .. tostring(count))
    end
    expect_error(function() SGRepeat:create(SGScaleTo:create(0.5, 2)) end,
                 "error in function 'create'.", "without a count")

    local node = stage()
    node:runAction(SGRepeat:create(SGSequence:createWithTwoActions(SGScaleTo:create(0.5, 2),
                                                                    SGScaleTo:create(0.5, 1)),
                                   2))
    tick(0.1)
    for _ = 1, 15 do
        tick(0.1)
    end
    near(node:getScale(), 2, "in the second cycle's first half", 1e-3)
    for _ = 1, 5 do
        tick(0.1)
    end
    near(node:getScale(), 1, "back to 1 at the end", 1e-3)
    expect_eq(node:numberOfRunningActions(), 0, "two cycles run")
end)

test("repeat forever keeps its node busy; reverse time and targeted actions", function()
    local node = stage()
    local forever = SGRepeatForever:create(SGSequence:createWithTwoActions(
        SGScaleTo:create(0.2, 2), SGScaleTo:create(0.2, 1)))
    expect_eq(tolua.type(forever), "SGRepeatForever", "type")
    node:runAction(forever)
    for _ = 1, 100 do
        tick(0.1)
    end
    expect_eq(node:numberOfRunningActions(), 1, "still running")
    node:stopAllActions()

    local other = SGNode:create()
    node:getParent():addChild(other)
    local targeted = SGTargetedAction:create(other, SGScaleTo:create(1, 4))
    expect_eq(targeted:getDuration(), 1, "the inner duration")
    expect_eq(SGTargetedAction:create(other, nil), nil, "nil action")
    node:setScale(1)
    node:runAction(targeted)
    tick(0.1)
    tick(1)
    near(other:getScale(), 4, "the forced target scaled")
    near(node:getScale(), 1, "the runner untouched")

    local backwards = SGReverseTime:create(SGScaleTo:create(1, 5))
    expect_eq(tolua.type(backwards), "SGReverseTime", "reverse time")
    expect_eq(backwards:getDuration(), 1, "reverse time duration")
    expect_eq(SGReverseTime:create(nil), nil, "nil action")
end)

test("rotate and scale chains: one value for both axes, or one per axis", function()
    local node = stage()
    local other = SGNode:create()
    node:getParent():addChild(other)
    node:runAction(SGRotateTo:create(1, 90))
    other:runAction(SGRotateTo:create(1, 90, 90))
    tick(0.1)
    tick(1)
    expect_eq(node:getRotationX(), other:getRotationX(), "same x rotation")
    expect_eq(node:getRotationY(), other:getRotationY(), "same y rotation")
    near(node:getRotationX(), 90, "rotated")
    for _, name in ipairs({"SGRotateTo", "SGRotateBy", "SGScaleTo", "SGScaleBy"}) do
        expect_eq(tolua.type(_G[name]:create(1, 2)), name, name .. " with one value")
        expect_eq(tolua.type(_G[name]:create(1, 2, 3)), name, name .. " with two")
        expect_error(function() _G[name]:create(1) end, "error in function 'create'.", name)
    end
end)

test("moves, jumps, skews, blinks, fades and tints by their script names", function()
    local node = stage()
    node:setPosition(10, 20)
    node:runAction(SGMoveBy:create(1, sgp(30, -20)))
    tick(0.1)
    tick(1)
    near(node:getPositionX(), 40, "moved x")
    near(node:getPositionY(), 0, "moved y")
    local made = {
        {SGMoveTo:create(1, sgp(1, 2)), "SGMoveTo"},
        {SGJumpBy:create(1, sgp(1, 2), 5, 3), "SGJumpBy"},
        {SGJumpTo:create(1, sgp(1, 2), 5, 3), "SGJumpTo"}, {SGSkewTo:create(1, 5, 6), "SGSkewTo"},
        {SGSkewBy:create(1, 5, 6), "SGSkewBy"}, {SGBlink:create(1, 4), "SGBlink"},
        {SGFadeIn:create(1), "SGFadeIn"}, {SGFadeOut:create(1), "SGFadeOut"},
        {SGFadeTo:create(1, 128), "SGFadeTo"}, {SGTintTo:create(1, 1, 2, 3), "SGTintTo"},
        {SGTintBy:create(1, -1, 2, -3), "SGTintBy"}, {SGDelayTime:create(1), "SGDelayTime"},
    }
    for _, entry in ipairs(made) do
        expect_eq(tolua.type(entry[1]), entry[2], entry[2])
        expect_eq(entry[1]:getDuration(), 1, entry[2] .. " duration")
    end
    expect_error(function() SGMoveTo:create(1, nil) end, "error in function 'create'.",
                 "a nil point")
    expect_error(function() SGJumpBy:create(1, sgp(1, 2), 5) end, "error in function 'create'.",
                 "a jump without a count")

    -- Opacities and colour channels are truncated to whole numbers.
    node:setOpacity(255)
    node:runAction(SGFadeTo:create(0.5, 100.9))
    tick(0.1)
    tick(0.5)
    expect_eq(node:getOpacity(), 100, "faded")
end)

test("a Bezier record holds three points the actions copy", function()
    local config = sgBezierConfig()
    expect_eq(tolua.type(config), "sgBezierConfig", "type")
    for _, field in ipairs({"endPosition", "controlPoint_1", "controlPoint_2"}) do
        expect_eq(config[field].x, 0, field .. " x")
        expect_eq(config[field].y, 0, field .. " y")
    end
    config.endPosition = sgp(10, 20)
    expect_eq(config.endPosition.x, 10, "assigned x")
    local view = config.controlPoint_1
    view.x = 5
    expect_eq(config.controlPoint_1.x, 5, "a read point is a view into the record")
    expect_error(function() config.endPosition = nil end,
                 "invalid type in variable assignment.", "nil point")
    expect_error(function() config.controlPoint_2 = 3 end,
                 "invalid type in variable assignment.", "a number for a point")

    local node = stage()
    node:setPosition(100, 100)
    local bezier = SGBezierBy:create(1, config)
    expect_eq(tolua.type(bezier), "SGBezierBy", "bezier type")
    config.endPosition = sgp(-50, -50) -- the action keeps its own copy
    node:runAction(bezier)
    tick(0.1)
    tick(1)
    near(node:getPositionX(), 110, "bezier end x")
    near(node:getPositionY(), 120, "bezier end y")
    expect_eq(tolua.type(SGBezierTo:create(1, config)), "SGBezierTo", "bezier-to type")
    expect_error(function() SGBezierTo:create(1, nil) end, "error in function 'create'.",
                 "a nil record")

    local owned = sgBezierConfig:new()
    owned.controlPoint_2 = sgp(3, 4)
    expect_eq(owned.controlPoint_2.y, 4, "a record made with new")
    owned:delete()
end)

test("step and update on actions that never started change nothing", function()
    local config = sgBezierConfig()
    local actions = {
        SGMoveBy:create(1, sgp(1, 1)), SGMoveTo:create(1, sgp(1, 1)), SGRotateTo:create(1, 5),
        SGRotateBy:create(1, 5), SGScaleBy:create(1, 2), SGSkewTo:create(1, 1, 1),
        SGSkewBy:create(1, 1, 1), SGJumpBy:create(1, sgp(1, 1), 2, 2),
        SGJumpTo:create(1, sgp(1, 1), 2, 2), SGBezierBy:create(1, config),
        SGBezierTo:create(1, config), SGBlink:create(1, 2), SGFadeIn:create(1),
        SGFadeOut:create(1), SGFadeTo:create(1, 2), SGTintTo:create(1, 1, 2, 3),
        SGTintBy:create(1, 1, 2, 3), SGEaseSineIn:create(SGMoveBy:create(1, sgp(1, 1))),
        SGCatmullRomTo:create(1, pointsOf({{0, 0}, {1, 1}})),
        SGSequence:createWithTwoActions(SGMoveBy:create(1, sgp(1, 1)), SGFadeIn:create(1)),
        SGSpawn:createWithTwoActions(SGMoveBy:create(1, sgp(1, 1)), SGFadeIn:create(2)),
        SGRepeat:create(SGScaleTo:create(1, 2), 2), SGReverseTime:create(SGFadeOut:create(1)),
        SGSpeed:create(SGScaleTo:create(1, 2), 2), SGFollow:create(SGNode:create()),
    }
    for i, action in ipairs(actions) do
        action:update(0.5)
        action:step(0.1)
        action:step(0.1)
        expect_eq(action:isDone() ~= nil, true, "action " .. i)
    end
end)

test("a call-function step of a sequence changes the scene as the director runs it", function()
    local node = stage()
    local scene = node:getParent()
    local calls = 0
    local banner = nil
    local sequence = SGSequence:create(arrayOf(
        SGMoveBy:create(0.5, sgp(100, 0)),
        SGCallFunc:create(function(...)
            calls = calls + 1
            expect_eq(select("#", ...), 0, "no arguments")
            banner = SGLayerColor:create(sgc4(255, 0, 0, 255), 10, 10)
            scene:addChild(banner, 5, 42)
            node:removeFromParentAndCleanup(true)
        end),
        SGFadeOut:create(1)))
    node:runAction(sequence)
    tick(0.1)
    tick(0.25)
    expect_eq(calls, 0, "not yet")
    expect_eq(scene:getChildByTag(42), nil, "no banner yet")
    tick(0.3)
    expect_eq(calls, 1, "called once the move ended")
    expect_true(rawequal(scene:getChildByTag(42), banner), "the banner is on the scene")
    -- The node left the scene during the call, and the frame's end freed it.
    expect_error(function() node:getParent() end, "invalid 'self'", "the removed node")
    tick(0.5)
    tick(1)
    expect_eq(calls, 1, "called once only")
end)

test("a call-function-N action hands its function the node it runs on", function()
    local node = stage()
    local layer = SGLayer:create()
    node:getParent():addChild(layer)
    local seen = {}
    layer:runAction(SGCallFuncN:create(function(target) seen[#seen + 1] = target end))
    tick(0.1)
    tick(0.1)
    expect_eq(#seen, 1, "called once")
    expect_true(rawequal(seen[1], layer), "with the node")
    expect_eq(tolua.type(seen[1]), "SGLayer", "under its own class")
    for _, name in ipairs({"SGCallFunc", "SGCallFuncN"}) do
        expect_error(function() _G[name]:create(nil) end, "error in function 'create'.",
                     name .. " with nil")
        expect_error(function() _G[name]:create(7) end, "error in function 'create'.",
                     name .. " with a number")
    end
end)

test("call-function actions release their Lua functions when they go", function()
    stage()
    local before = stored_handler_count()
    local kept = SGCallFunc:create(function() end)
    SGCallFuncN:create(function() end)
    expect_eq(stored_handler_count(), before + 2, "two functions held")
    local copy = kept:copy()
    expect_eq(stored_handler_count(), before + 3, "the copy holds one of its own")
    tick(0.1) -- the frame's pool frees the two created actions
    expect_eq(stored_handler_count(), before + 1, "the copy's function is left")
    copy:release()
    expect_eq(stored_handler_count(), before, "none left")

    local node = stage()
    node:runAction(SGSequence:createWithTwoActions(SGDelayTime:create(0.2),
                                                   SGCallFunc:create(function() end)))
    tick(0.1)
    tick(0.3)
    tick(0.1)
    expect_eq(node:numberOfRunningActions(), 0, "the sequence ended")
    expect_eq(stored_handler_count(), before, "its function went with it")
end)

test("instant actions by their script names", function()
    local node = stage()
    node:runAction(SGSequence:create(arrayOf(SGHide:create(), SGPlace:create(sgp(7, 8)))))
    tick(0.1)
    tick(0.1)
    expect_eq(node:isVisible(), false, "hidden")
    expect_eq(node:getPositionX(), 7, "placed")
    node:runAction(SGToggleVisibility:create())
    tick(0.1)
    expect_eq(node:isVisible(), true, "toggled")
    node:runAction(SGShow:create())
    for _, entry in ipairs({{SGFlipX:create(true), "SGFlipX"}, {SGFlipY:create(false), "SGFlipY"},
                            {SGRemoveSelf:create(), "SGRemoveSelf"},
                            {SGRemoveSelf:create(false), "SGRemoveSelf"}}) do
        expect_eq(tolua.type(entry[1]), entry[2], entry[2])
    end
    expect_error(function() SGPlace:create(nil) end, "error in function 'create'.", "nil point")
    expect_error(function() SGFlipX:create() end, "error in function 'create'.", "no flag")

    local parent = node:getParent()
    local leaving = SGNode:create()
    parent:addChild(leaving)
    local children = parent:getChildrenCount()
    leaving:runAction(SGRemoveSelf:create())
    tick(0.1)
    expect_eq(parent:getChildrenCount(), children - 1, "removed itself")
end)

test("the orbit camera turns its node's camera; sphericalRadius reads it", function()
    local node = stage()
    local orbit = SGOrbitCamera:create(1, 1, 0, 0, 90, 0, 0)
    expect_eq(tolua.type(orbit), "SGOrbitCamera", "type")
    expect_error(function() SGOrbitCamera:create(1, 1, 0, 0, 90, 0) end,
                 "error in function 'create'.", "six numbers")
    -- Without a target the placeholders come back as they went in.
    local r, z, a = orbit:sphericalRadius(7, 8, 9)
    expect_eq(r, 7, "unstarted radius")
    node:runAction(orbit)
    tick(0.1)
    tick(0.5)
    local radius, zenith, azimuth = orbit:sphericalRadius(0, 0, 0)
    local again = {orbit:sphericalRadius(5, 6, 7)}
    expect_eq(again[1], radius, "the radius ignores the placeholders")
    expect_eq(again[2], zenith, "the zenith ignores the placeholders")
    expect_eq(again[3], azimuth, "the azimuth ignores the placeholders")
    near(zenith, math.pi / 4, "zenith half way", 1e-3)
    expect_error(function() orbit:sphericalRadius() end, "error in function 'sphericalRadius'.",
                 "placeholders are required")
end)

test("progress actions by their script names", function()
    local to = SGProgressTo:create(2, 50)
    expect_eq(tolua.type(to), "SGProgressTo", "progress-to")
    expect_eq(to:getDuration(), 2, "duration")
    local fromTo = SGProgressFromTo:create(1, 20, 80)
    expect_eq(tolua.type(fromTo), "SGProgressFromTo", "progress from-to")
    expect_eq(tolua.type(fromTo:reverse()), "SGProgressFromTo", "its reverse")
    expect_error(function() SGProgressFromTo:create(1, 20) end, "error in function 'create'.",
                 "two numbers")
    -- On a node that is no progress timer they change nothing.
    local node = stage()
    node:runAction(SGProgressTo:create(0.2, 50))
    tick(0.1)
    tick(0.3)
    expect_eq(node:numberOfRunningActions(), 0, "ran to its end")
end)
