-- The Studio module's armature classes through the real host: class tables, constants, create
-- forms, names, error texts, and an armature played from a script with its movement and frame
-- events reaching Lua handlers. The test fixture writes "walker.json" (bones "body" and "arm";
-- "walk" loops 8 frames with the frame event "step" at frame 4, "wave" plays 4 frames once).

local manager = SGArmatureDataManager:sharedArmatureDataManager()
manager:addArmatureFileInfo(TEST_TEMP_DIR .. "/walker.json")

local function step(armature, frames)
    for _ = 1, frames do
        armature:update(1 / 60)
    end
end

test("class tables, bases and constants", function()
    local studio = dofile(SCRIPT_DIR .. "/studio_names.lua")
    expect_eq(#studio.classes, 45, "classes")
    for _, name in ipairs(studio.classes) do
        expect_eq(rawget(_G[name], ".isclass"), true, name)
    end
    local count = 0
    for name, value in pairs(studio.constants) do
        expect_eq(_G[name], value, name)
        count = count + 1
    end
    expect_eq(count, 95, "constants")
    expect_eq(BRIGHT_NONE, -1)
    expect_eq(DEFAULT, ATTACH_EMPTY_NODE)
    -- Collected classes answer new, new_local and a call; the data manager has none of them.
    expect_eq(tolua.type(SGArmature:new_local()), "SGArmature")
    expect_eq(tolua.type(SGBone()), "SGBone")
    expect_eq(rawget(getmetatable(SGArmatureDataManager), "new"), nil)
    expect_eq(rawget(getmetatable(SGSkin), "delete"), nil)
    -- What "new" makes is not initialised, yet takes calls.
    local bare = SGArmature:new()
    bare:update(0)
    expect_eq(bare:getBone("any"), nil)
    bare:delete()
end)

test("create forms and names", function()
    local walker = SGArmature:create("walker")
    expect_eq(tolua.type(walker), "SGArmature")
    expect_eq(walker:getName(), "walker")
    expect_eq(tolua.type(walker:getBone("arm")), "SGBone")
    expect_eq(walker:getBone("arm"):getParentBone(), walker:getBone("body"))
    expect_eq(walker:getBone("nobody"), nil)
    expect_eq(tolua.type(walker:getBoneDic()), "SGDictionary")
    expect_eq(SGArmature:create("nothing loaded"), nil)
    expect_eq(SGArmature:create():getName(), "new_armature")
    expect_eq(SGArmature:create("walker", nil):getParentBone(), nil)
    walker:setName(nil)
    expect_eq(walker:getName(), "")

    local bone = SGBone:create("tail")
    expect_eq(bone:getName(), "tail")
    walker:addBone(bone, "body")
    expect_eq(walker:getBone("tail"):getParentBone(), walker:getBone("body"))
    expect_eq(tolua.type(bone:getDisplayRenderNodeType()), "DisplayType")
    expect_eq(tolua.type(bone:getTween()), "SGTween")
    expect_eq(tolua.type(bone:getDisplayManager()), "SGDisplayManager")
    expect_eq(bone:getDisplayManager():getCurrentDisplayIndex(), -1)
    expect_eq(tolua.type(bone:getWorldInfo()), "SGBaseData")
    -- Opacities keep the low eight bits.
    for _, case in ipairs({{300, 44}, {-1, 255}, {128.9, 128}}) do
        bone:setOpacity(case[1])
        expect_eq(bone:getOpacity(), case[2], "opacity " .. case[1])
    end
    -- Without an argument the node form; with one the bone's own.
    local child = SGBone:create("child")
    bone:addChildBone(child)
    child:removeFromParent(true)
    expect_eq(child:getParentBone(), nil, "bone form")
    walker:removeBone(bone, false)
    local holder = SGNode:create()
    holder:addChild(bone)
    bone:removeFromParent()
    expect_eq(bone:getParent(), nil, "node form")

    -- The blend protocol view is a value of its own, not the armature's userdata.
    local blend = walker.__SGBlendProtocol__
    expect_eq(tolua.type(blend), "SGBlendProtocol")
    expect_true(blend ~= walker, "a separate value")
    for _, class in ipairs({ScrollView, PageView}) do
        expect_eq(type(rawget(getmetatable(class)[".get"], "__UIScrollInterface__")), "function")
    end
end)

test("argument and self errors", function()
    local walker = SGArmature:create("walker")
    expect_eq(error_of(function() walker:getBone({}) end),
              argument_error("getBone", 2, "table", "string"))
    expect_error(function() SGArmature.getBone(nil, "arm") end,
                 "invalid 'self' in function 'getBone'")
    local animation = walker:getAnimation()
    expect_error(function() animation:play({}) end, "error in function 'play'")
    expect_error(function() animation:setMovementEventCallFunc(1) end,
                 "error in function 'setMovementEventCallFunc'")
    expect_error(function() SGArmatureAnimation.setFrameEventCallFunc(nil, print) end,
                 "invalid 'self' in function 'setFrameEventCallFunc'")
    -- The animation's Lua base is no SGObject: an array refuses it, the armature takes it.
    expect_error(function() SGArray:create():addObject(animation) end, "addObject")
    walker:setAnimation(animation)
    expect_eq(walker:getAnimation(), animation)
    expect_error(function() SGBaseData.create(SGBaseData) end, "error in function 'create'")
    local record = SGBaseData:new_local():create()
    local colour = record:getColor()
    expect_list({colour.r, colour.g, colour.b, colour.a}, {255, 255, 255, 255}, "colour")
    local displays = walker:getBone("body"):getDisplayManager()
    expect_eq(displays:containPoint(1, 2), false)
    expect_eq(displays:containPoint(SGPoint(1, 2)), false)
    expect_error(function() displays:containPoint(nil) end, "error in function 'containPoint'")
    -- Helpers bound under an engine method's name report a nil self under that name.
    expect_eq(error_of(function() SGBaseData.create(nil) end), "invalid 'self' in function 'create'")
    expect_eq(error_of(function() SGDisplayManager.containPoint(nil, SGPoint(1, 2)) end),
              "invalid 'self' in function 'containPoint'")
    expect_eq(SGDisplayManager:create(nil), nil, "no display list without a bone")
    expect_eq(UIHelper:seekWidgetByTag(nil, 1), nil)
end)

test("movement and frame events reach Lua handlers", function()
    local walker = SGArmature:create("walker")
    local animation = walker:getAnimation()
    expect_eq(animation:getMovementCount(), 2)
    local events = {}
    animation:setMovementEventCallFunc(function(armature, kind, name)
        expect_eq(armature, walker, "movement sender")
        events[#events + 1] = name .. ":" .. kind
    end)
    animation:setFrameEventCallFunc(function(bone, name, origin, current)
        events[#events + 1] = bone:getName() .. ":" .. name .. ":" .. origin
    end)
    -- Without a blend-in the movement starts in play's own first update.
    animation:play("walk", 0)
    expect_list(events, {"walk:0"}, "start")
    -- A plain node shown by the body follows it.
    local body = walker:getBone("body")
    local marker = SGNode:create()
    body:addDisplay(marker, 1)
    body:changeDisplayWithIndex(1, true)
    expect_eq(body:getDisplayRenderNode(), marker)
    step(walker, 2)
    local before = marker:convertToWorldSpace(SGPoint(0, 0)).x
    step(walker, 2)
    expect_true(marker:convertToWorldSpace(SGPoint(0, 0)).x > before, "the body moves")
    step(walker, 13)
    expect_list(events, {"walk:0", "body:step:4", "walk:2", "body:step:4", "walk:2"}, "walk")
    expect_eq(animation:getCurrentMovementID(), "walk")

    -- A second registration replaces the first; a non-looping movement completes once.
    local second = {}
    animation:setMovementEventCallFunc(function(_, kind, name)
        second[#second + 1] = name .. ":" .. kind
    end)
    events = {}
    animation:play("wave")
    step(walker, 10)
    expect_list(second, {"wave:0", "wave:1"}, "wave")
    expect_eq(#events, 0, "the first handler is gone")
    expect_eq(animation:getCurrentMovementID(), "")

    -- A number plays the movement of that name; none exists, so nothing changes.
    animation:play("walk")
    animation:play(3, 4, 5, 6)
    expect_eq(animation:getCurrentMovementID(), "walk")
    animation:playWithIndex(1)
    expect_eq(animation:getCurrentMovementID(), "wave")
end)

test("loading on the loader thread reports progress to a Lua handler", function()
    local progress = {}
    manager:addArmatureFileInfoAsync(TEST_TEMP_DIR .. "/walker.json", function(percent)
        progress[#progress + 1] = percent
    end)
    for _ = 1, 400 do
        if progress[#progress] == 1 then
            break
        end
        sleepMilliseconds(5)
        drawFrame()
    end
    expect_eq(progress[#progress], 1, "progress at the end")
    expect_error(function() manager:addArmatureFileInfoAsync("walker.json") end,
                 "error in function 'addArmatureFileInfoAsyncCallFunc'")
    expect_error(function() SGArmatureDataManager.addArmatureFileInfoAsync(nil, "a", print) end,
                 "invalid 'self' in function 'addArmatureFileInfoAsyncCallFunc'")
end)

test("an armature leaves alone the bones it does not hold", function()
    local walker = SGArmature:create("walker")
    walker:retain()
    local other = SGArmature:create("walker")
    local loose = SGBone:create("loose")
    local removed = walker:getBone("arm")
    removed:retain()
    walker:removeBone(removed, false)
    local parents = {}
    for _, bone in ipairs({loose, removed, other:getBone("arm")}) do
        local parent = bone:getParentBone()
        for _, parentName in ipairs({"body", "nobody", ""}) do
            walker:changeBoneParent(bone, parentName)
            parents[#parents + 1] = {bone:getParentBone(), parent, bone:getName() .. " " .. parentName}
        end
    end
    removed:release()
    -- The other bones and armature go with the frame's pool; the armature still plays.
    drawFrame()
    step(walker, 2)
    walker:release()
    for _, case in ipairs(parents) do
        expect_eq(case[1], case[2], case[3])
    end
end)

local function newTexture()
    local texture = SGRenderTexture:create(8, 8, kSGTexture2DPixelFormat_RGBA8888)
        :getSprite():getTexture()
    texture:retain()
    return texture
end

test("bones and armatures forget the armature or parent bone that dies first", function()
    local walker = SGArmature:create("walker")
    walker:retain()
    local texture = newTexture()
    -- A loose bone and a bone of walker's point at an armature that hangs below walker.
    local loose = SGBone:create("loose")
    loose:retain()
    local arm = walker:getBone("arm")
    local other = SGArmature:create("walker", walker:getBone("body"))
    loose:setArmature(other)
    arm:setArmature(other)
    -- Armatures hang below a loose bone of walker's, given to create or set later.
    local parent = SGBone:create("parent")
    parent:setArmature(walker)
    local given = SGArmature:create("walker", parent)
    given:retain()
    local set = SGArmature:create("walker")
    set:retain()
    set:setParentBone(parent)
    -- other and parent go with the frame's pool.
    drawFrame()
    expect_eq(loose:getArmature(), nil)
    expect_eq(arm:getArmature(), nil)
    step(walker, 2)
    loose:update(1 / 60)
    loose:nodeToWorldTransform()
    for _, armature in ipairs({given, set}) do
        expect_eq(armature:getParentBone(), nil)
        step(armature, 2)
        expect_true(armature:getTexureAtlasWithTexture(texture) ~= nil)
        armature:release()
    end
    loose:release()
    walker:release()
    texture:release()
end)

test("an animation replaced or kept past its armature reads no freed memory", function()
    -- The replaced animation is freed at once; the bones' tweens report to the new one.
    local walker = SGArmature:create("walker")
    walker:retain()
    walker:getAnimation():play("walk", 0)
    local replacement = SGArmatureAnimation:create(walker)
    replacement:setAnimationData(walker:getAnimation():getAnimationData())
    walker:setAnimation(replacement)
    local events = {}
    replacement:setFrameEventCallFunc(function(bone, name)
        events[#events + 1] = bone:getName() .. ":" .. name
    end)
    replacement:play("walk", 0)
    step(walker, 5)
    expect_list(events, {"body:step"}, "frame events")
    -- Kept by a second armature, or made by the script, animations outlive the armature they
    -- play; it goes with the frame's pool.
    local holder = SGArmature:create("walker")
    holder:retain()
    local kept = walker:getAnimation()
    holder:setAnimation(kept)
    local made = SGArmatureAnimation:new_local()
    made:init(walker)
    made:setAnimationData(kept:getAnimationData())
    made:play("walk", 0)
    walker:release()
    drawFrame()
    for _, animation in ipairs({kept, made}) do
        animation:update(1 / 60)
        animation:play("walk")
        animation:playWithIndex(1)
        animation:gotoAndPause(2)
        animation:setSpeedScale(2)
        animation:resume()
        animation:stop()
        expect_eq(animation:getMovementCount(), 2)
    end
    step(holder, 2)
    holder:release()
end)

test("a parent bone or armature that would close a loop is refused", function()
    local walker = SGArmature:create("walker")
    local texture = newTexture()
    walker:setParentBone(walker:getBone("body"))
    expect_eq(walker:getParentBone(), nil, "its own bone")
    local child = SGArmature:create("walker", walker:getBone("arm"))
    child:setParentBone(child:getBone("body"))
    expect_eq(child:getParentBone(), walker:getBone("arm"), "its own bone, below another")
    walker:getBone("arm"):setArmature(child)
    expect_eq(walker:getBone("arm"):getArmature(), walker, "an armature below the bone")
    expect_true(child:getTexureAtlasWithTexture(texture) ~= nil)
    step(walker, 2)
    step(child, 2)
    texture:release()
end)

test("an armature keeps its data when the store drops it", function()
    local walker = SGArmature:create("walker")
    walker:retain()
    local empty = SGArmature:create()
    empty:retain()
    manager:init()
    drawFrame()
    -- A bone joining an armature reads the armature's data.
    SGBone:create("tail"):setArmature(walker)
    SGBone:create("other"):setArmature(empty)
    step(walker, 2)
    walker:release()
    empty:release()
    manager:addArmatureFileInfo(TEST_TEMP_DIR .. "/walker.json")
end)

test("the data store lives until purged", function()
    expect_eq(SGArmatureDataManager:sharedArmatureDataManager(), manager)
    SGArmatureDataManager:purge()
    expect_true(SGArmatureDataManager:sharedArmatureDataManager() ~= manager, "a new store")
    expect_eq(SGArmature:create("walker"), nil)
end)
