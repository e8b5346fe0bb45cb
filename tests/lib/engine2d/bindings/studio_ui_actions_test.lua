-- The Studio module's UI action classes through the real host: the shared action manager and
-- its lookups, playing, stopping and looping an action on a running widget tree, the action
-- object's own state, argument errors, and an action played after its UI was freed.

local kAnimation = [[{"actionlist": [
    {"name": "slide", "unittime": 0.1, "actionnodelist": [
        {"ActionTag": 2, "actionframelist": [
            {"frameid": 0, "positionx": 0, "positiony": 0},
            {"frameid": 3, "positionx": 30, "positiony": 0}]}]},
    {"name": "pulse", "loop": true, "unittime": 0.05, "actionnodelist": [
        {"ActionTag": 2, "actionframelist": [
            {"frameid": 0, "scalex": 1, "scaley": 1},
            {"frameid": 2, "scalex": 3, "scaley": 3}]}]}
]}]]

-- A running scene with a root widget and a panel tagged 2 in it; the animation is filed
-- under the file name of "ui/Login.json".
local function uiScene()
    local root = Widget:create()
    local panel = Widget:create()
    panel:setActionTag(2)
    root:addChild(panel)
    local scene = SGScene:create()
    scene:addChild(root)
    SGDirector:sharedDirector():runWithScene(scene)
    drawFrame()
    fileUiAnimation("ui/Login.json", kAnimation, root)
    return scene, root, panel
end

local function frames(count)
    for _ = 1, count do
        drawFrame()
    end
end

test("the shared manager and its lookups", function()
    local manager = ActionManager:shareManager()
    expect_eq(tolua.type(manager), "ActionManager")
    expect_eq(ActionManager:shareManager(), manager, "the same manager")
    uiScene()
    local slide = manager:getActionByName("Login.json", "slide")
    expect_eq(tolua.type(slide), "ActionObject")
    expect_eq(slide:getName(), "slide")
    expect_eq(slide:getLoop(), false)
    expect_true(math.abs(slide:getUnitTime() - 0.1) < 1e-6, "unit time")
    expect_eq(manager:getActionByName("ui/Login.json", "slide"), nil, "the path finds nothing")
    expect_eq(manager:getActionByName("Never.json", "slide"), nil)
    expect_eq(manager:playActionByName("Login.json", "missing"), nil)
    expect_eq(manager:getActionByName(nil, nil), nil)

    manager:releaseActions()
    expect_eq(manager:getActionByName("Login.json", "slide"), nil, "released")
    ActionManager:purge()
    local fresh = ActionManager:shareManager()
    expect_eq(fresh:getActionByName("Login.json", "slide"), nil, "a fresh manager is empty")

    -- A manager made by new is a separate one.
    local own = ActionManager:new()
    expect_true(own ~= ActionManager:shareManager(), "separate")
    own:release()
end)

test("play, stop and loop on a running widget tree", function()
    local _, _, panel = uiScene()
    local manager = ActionManager:shareManager()
    panel:setPosition(sgp(50, 50))
    local slide = manager:playActionByName("Login.json", "slide")
    expect_eq(slide:isPlaying(), true, "playing")
    expect_eq(panel:getPositionX(), 0, "posed at time 0")
    frames(30)
    expect_eq(panel:getPositionX(), 30, "at the last frame")
    expect_eq(slide:isPlaying(), false, "the run has ended")

    slide:play()
    frames(6)
    slide:stop()
    local stoppedAt = panel:getPositionX()
    expect_true(stoppedAt > 0 and stoppedAt < 30, "stopped on the way")
    frames(10)
    expect_eq(panel:getPositionX(), stoppedAt, "stays where it stopped")

    local pulse = manager:playActionByName("Login.json", "pulse")
    local restarts, previous = 0, panel:getScaleX()
    for _ = 1, 60 do
        drawFrame()
        if panel:getScaleX() < previous then
            restarts = restarts + 1
        end
        previous = panel:getScaleX()
    end
    expect_true(restarts >= 3, "the pulse played again and again")
    pulse:pause()
    expect_eq(pulse:isPlaying(), true, "pausing marks only")
    ActionManager:purge()
    local scale = panel:getScaleX()
    frames(10)
    expect_eq(panel:getScaleX(), scale, "purge stops the pulse")
end)

test("an action object of its own", function()
    local action = ActionObject:new()
    expect_eq(action:getName(), "")
    action:setName("own")
    expect_eq(action:getName(), "own")
    action:setName(nil)
    expect_eq(action:getName(), "", "nil is the empty name")
    action:setLoop(true)
    expect_eq(action:getLoop(), true)
    action:setUnitTime(0.5)
    expect_eq(action:getUnitTime(), 0.5)
    action:setCurrentTime(2)
    expect_eq(action:getCurrentTime(), 2)
    action:updateToFrameByTime(1.5)
    expect_eq(action:getCurrentTime(), 1.5)
    action:addActionNode(nil)
    action:removeActionNode(nil)
    action:simulationActionUpdate(0)
    action:play()
    expect_eq(action:isPlaying(), true)
    action:stop()
    expect_eq(action:isPlaying(), false)
    action:release()

    local collected = ActionObject:new_local()
    expect_eq(tolua.type(collected), "ActionObject")
    expect_eq(tolua.type(ActionObject()), "ActionObject")
    collectgarbage()
end)

test("argument and self errors name the function", function()
    local action = ActionObject:new_local()
    expect_error(function() action:setLoop("yes") end, "error in function 'setLoop'")
    expect_error(function() action:setUnitTime({}) end, "error in function 'setUnitTime'")
    expect_error(function() action:initWithDictionary(nil, nil) end,
                 "error in function 'initWithDictionary'")
    expect_error(function() action:addActionNode(action) end,
                 "error in function 'addActionNode'")
    expect_error(function() ActionObject.play(nil) end, "invalid 'self' in function 'play'")
    expect_error(function() ActionManager.getActionByName(nil, "a", "b") end,
                 "invalid 'self' in function 'getActionByName'")
    expect_error(function() ActionManager:shareManager():getActionByName({}, "b") end,
                 "error in function 'getActionByName'")
    expect_error(function() ActionManager.new(5) end, "error in function 'new'")
end)

test("an action whose UI was freed plays nothing", function()
    local scene, root = uiScene()
    scene:removeChild(root, true)
    root = nil
    collectgarbage()
    drawFrame() -- the frame's pool drain frees the widgets
    local slide = ActionManager:shareManager():playActionByName("Login.json", "slide")
    expect_eq(tolua.type(slide), "ActionObject")
    frames(10)
    slide:updateToFrameByTime(0.2)
    slide:stop()
    ActionManager:purge()
end)
