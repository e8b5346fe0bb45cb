-- The qengine module as scripts see it: names, argument checks, error texts and effects
-- played over frames (run_frames steps the director by 1/60 s).

local function write(name, text)
    local file = assert(io.open(TEST_TEMP_DIR .. "/" .. name, "w"))
    file:write(text)
    file:close()
end

write("once.xml", "<e loop='1' frames='6'/>")
write("twice.xml", "<e loop='2' frames='6'><events><ev type='3' frame='3'/></events></e>")

local function loaded(file)
    local effect = qengine.createEffect()
    expect_eq(effect:init(file), true, "init " .. file)
    return effect
end

test("the module and the effect object have every function", function()
    for _, name in ipairs({"createEffect", "dumpEffectInfo", "removeUnusedEffectResource",
                           "removeUnusedTextures", "print", "writeToFile", "printToLabel",
                           "animationByName", "playVideo", "setPlayVideoCallback"}) do
        expect_eq(type(qengine[name]), "function", "qengine." .. name)
    end
    local effect = qengine.createEffect()
    for _, name in ipairs({"init", "play", "stop", "pause", "resume", "release", "getPos",
                           "setPos", "setPosX", "setPosY", "setScale", "setScaleX", "setScaleY",
                           "setVisible", "setRotation", "setRotationX", "setRotationY",
                           "removeFromParent", "addTo", "addChild", "isPlaying",
                           "addPlayEventListener", "runAction", "stopAction",
                           "stopAllActions"}) do
        expect_eq(type(effect[name]), "function", "effect:" .. name)
    end
    -- Each is a native function whose one upvalue holds its name, guarded without more.
    local function expect_plain(f, name)
        expect_eq(debug.getinfo(f, "S").what, "C", name)
        expect_eq(select(2, debug.getupvalue(f, 1)), name, name .. " upvalue 1")
        expect_eq(debug.getupvalue(f, 2), nil, name .. " upvalue 2")
    end
    for _, name in ipairs({"createEffect", "animationByName", "playVideo"}) do
        expect_plain(qengine[name], name)
    end
    for _, name in ipairs({"init", "stop", "setPosX"}) do
        expect_plain(effect[name], name)
    end
    local x, y = effect:getPos()
    expect_eq(x, 0, "x of an unloaded effect")
    expect_eq(y, 0, "y of an unloaded effect")
    expect_eq(effect:init("missing.xml"), false, "a missing file")
    effect:play()
    expect_eq(effect:isPlaying(), false)
    qengine.print("ignored", 1)
    qengine.dumpEffectInfo()
    qengine.removeUnusedEffectResource()
    qengine.removeUnusedTextures()
end)

test("arguments are checked with the runtime's error texts", function()
    local effect = qengine.createEffect()
    expect_error(function() effect:setVisible(nil) end,
                 "bad argument #2 to 'setVisible' (boolean expected, got nil)")
    expect_error(function() qengine.writeToFile(1) end,
                 "bad argument #1 to 'writeToFile' (boolean expected, got number)")
    expect_error(function() qengine.printToLabel() end,
                 "bad argument #1 to 'printToLabel' (boolean expected, got no value)")
    expect_error(function() effect:setPos(1) end,
                 "bad argument #3 to 'setPos' (number expected, got no value)")
    expect_error(function() effect:init({}) end,
                 "bad argument #2 to 'init' (string expected, got table)")
    expect_error(function() effect.play({}) end,
                 "bad argument #1 to 'play' (qengine.Effect expected, got table)")
    expect_error(function() effect:addTo(SGArray:create()) end,
                 "bad argument #2 to 'addTo' (SGNode expected, got userdata)")
    expect_error(function() effect:runAction(SGNode:create()) end,
                 "bad argument #2 to 'runAction' (SGAction expected, got userdata)")
    expect_error(function() qengine.animationByName("a.xml", 0, 1) end,
                 "bad argument #4 to 'animationByName' (number expected, got no value)")
    expect_error(function() getmetatable(effect).__gc() end, "_obj_gc needs 1 args!")
    expect_eq(effect:init(12), false, "a number is taken as a file name")
end)

test("transforms, parents, children and actions", function()
    local effect = loaded("once.xml")
    effect:setPos(3, 4)
    effect:setPosX(5)
    local x, y = effect:getPos()
    expect_eq(x, 5)
    expect_eq(y, 4)
    effect:setPosY(-2)
    expect_eq(select(2, effect:getPos()), -2)
    effect:setScale(2)
    effect:setScaleX(3)
    effect:setScaleY(4)
    effect:setRotation(10)
    effect:setRotationX(11)
    effect:setRotationY(12)
    effect:setVisible(false)

    local parent = SGNode:create()
    effect:addTo(nil)
    effect:addTo(parent, 3)
    expect_eq(parent:getChildrenCount(), 1)
    local child = SGNode:create()
    effect:addChild(nil)
    effect:addChild(child, 2)
    expect_eq(child:getZOrder(), 2)
    effect:removeFromParent()
    expect_eq(parent:getChildrenCount(), 0)

    local move = SGMoveBy:create(1, SGPoint(10, 0))
    effect:runAction(nil)
    effect:runAction(move)
    effect:stopAction(move)
    effect:stopAllActions()
end)

test("play without a count plays the file's own loops, with events to the listener", function()
    local scene = SGDirector:sharedDirector():getRunningScene()
    local effect = loaded("twice.xml")
    effect:addTo(scene)
    local events = {}
    local id = effect:addPlayEventListener(function(kind, who)
        expect_eq(type(who), "userdata", "the effect comes as a light userdata")
        events[#events + 1] = kind
    end)
    expect_eq(type(id), "number", "the handler id")
    expect_eq(effect:addPlayEventListener("not a function"), nil)
    effect:play()
    expect_eq(effect:isPlaying(), true)
    run_frames(30)
    expect_eq(effect:isPlaying(), false, "two periods of 0.2 s")
    expect_list(events, {3, 0}, "events")

    effect:play(1)
    effect:pause()
    run_frames(30)
    expect_eq(effect:isPlaying(), true, "paused")
    effect:resume()
    run_frames(30)
    expect_list(events, {3, 0, 3, 0}, "events after the second play")

    local replaced = {}
    effect:addPlayEventListener(function(kind) replaced[#replaced + 1] = kind end)
    effect:play(-1)
    effect:stop()
    expect_list(replaced, {0}, "only the new listener hears the stop")
    expect_eq(#events, 4, "the old listener was released")

    effect:play(-1)
    effect:release()
    effect:stop()
    expect_list(replaced, {0, 0}, "release stops once and then drops the listener")
    expect_eq(effect:isPlaying(), false)
    effect:removeFromParent()
end)

test("a listener may release its effect when it stops", function()
    local scene = SGDirector:sharedDirector():getRunningScene()
    local effect = loaded("once.xml")
    effect:addTo(scene)
    local stops = 0
    effect:addPlayEventListener(function(kind)
        if kind == 0 then
            stops = stops + 1
            effect:release()
        end
    end)
    effect:play()
    run_frames(30)
    expect_eq(stops, 1)
    expect_eq(effect:isPlaying(), false)
    effect:play()
    run_frames(30)
    expect_eq(stops, 1, "released: no listener any more")
end)

test("a picture list is read again once its unused entry is removed", function()
    write("pics.xml", "<a pic_count='2'><p file='x.png'/><p file='x.png'/></a>")
    local animation = qengine.animationByName("pics.xml", 0, 1, 10)
    expect_eq(animation:getFrames():count(), 2)
    -- In the same frame: the cache holds the only reference to the entry it just made.
    write("pics.xml", "<a pic_count='0'/>")
    qengine.removeUnusedEffectResource()
    expect_eq(qengine.animationByName("pics.xml", 0, 1, 10):getFrames():count(), 0, "read again")
    expect_eq(animation:getFrames():count(), 2, "the animation made before keeps its frames")
end)

test("picture animations and the debug log switches", function()
    local animation = qengine.animationByName("missing.xml", 0, 3, 12)
    expect_eq(tolua.type(animation), "SGAnimation")
    expect_eq(animation:getFrames():count(), 0, "a missing file has no pictures")
    qengine.writeToFile(false)
    qengine.printToLabel(false)
end)

test("the intro video reports its end to the stored callback", function()
    local ended = 0
    qengine.setPlayVideoCallback(function() ended = ended + 1 end)
    qengine.playVideo("no such video")
    run_frames(3)
    expect_eq(ended, 1, "a missing video ends at once")
    qengine.setPlayVideoCallback(nil)
    qengine.playVideo("no such video")
    run_frames(3)
    expect_eq(ended, 1, "no callback after clearing it")
end)
