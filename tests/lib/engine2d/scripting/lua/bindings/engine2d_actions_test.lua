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
    tick(0.5)
    tick(0.5)
    near(node:getScale(), 1, "paused")
    manager:resumeTargets(paused)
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
