-- The arrays and dictionaries engine objects hand to scripts as their own: a script reads them
-- and keeps them, but every change it makes to one is refused with a log line (the owner's
-- functions change it), so the owner's state beside it stays right; the array stays usable
-- after its owner is gone.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local function elementsOf(array)
    local elements = {}
    for i = 0, array:count() - 1 do
        elements[#elements + 1] = array:objectAtIndex(i)
    end
    return elements
end

-- Every change a script can make to an array, with an object of the array's class.
local function arrayChanges(array, element)
    local function first()
        return array:objectAtIndex(0)
    end
    local function arrayOf(object)
        local other = SGArray:create()
        other:addObject(object)
        return other
    end
    return {
        addObject = function() array:addObject(element) end,
        insertObject = function() array:insertObject(element, 0) end,
        replaceObjectAtIndex = function() array:replaceObjectAtIndex(0, element) end,
        addObjectsFromArray = function() array:addObjectsFromArray(arrayOf(element)) end,
        removeLastObject = function() array:removeLastObject() end,
        ["removeLastObject(false)"] = function() array:removeLastObject(false) end,
        removeObject = function() array:removeObject(first()) end,
        removeObjectAtIndex = function() array:removeObjectAtIndex(0) end,
        ["removeObjectAtIndex(false)"] = function() array:removeObjectAtIndex(0, false) end,
        removeObjectsInArray = function() array:removeObjectsInArray(arrayOf(first())) end,
        removeAllObjects = function() array:removeAllObjects() end,
        fastRemoveObject = function() array:fastRemoveObject(first()) end,
        fastRemoveObjectAtIndex = function() array:fastRemoveObjectAtIndex(0) end,
        exchangeObject = function() array:exchangeObject(first(), array:lastObject()) end,
        exchangeObjectAtIndex = function() array:exchangeObjectAtIndex(0, 1) end,
        reverseObjects = function() array:reverseObjects() end,
        reduceMemoryFootprint = function() array:reduceMemoryFootprint() end,
    }
end

-- Tries every change on the array and expects it to hold what it held.
local function expectChangesRefused(array, element, what)
    local before = elementsOf(array)
    expect_true(#before >= 2, what .. ": two elements to move")
    for name, change in pairs(arrayChanges(array, element)) do
        change()
        expect_list(elementsOf(array), before, what .. " " .. name)
    end
end

-- The director's running scene, run first when there is none.
local function runningScene()
    local director = SGDirector:sharedDirector()
    if director:getRunningScene() == nil then
        director:runWithScene(SGScene:create())
        drawFrame()
    end
    return director:getRunningScene()
end

local function animationOfTwoFrames()
    local texture = SGSprite:create(fixtures.quad):getTexture()
    local animation = SGAnimation:create()
    animation:addSpriteFrameWithTexture(texture, SGRect(0, 0, 2, 2))
    animation:addSpriteFrameWithTexture(texture, SGRect(0, 0, 1, 1))
    animation:setDelayPerUnit(1 / 60)
    return animation
end

-- Each owner with two elements in its array, and an object of the array's class.
local owners = {
    {"node children", function()
        local node = SGNode:create()
        node:addChild(SGNode:create())
        node:addChild(SGNode:create())
        return node, node:getChildren(), SGNode:create()
    end},
    {"widget children", function()
        local layout = Layout:create()
        layout:addChild(Widget:create())
        layout:addChild(Widget:create())
        return layout, layout:getChildren(), Widget:create()
    end},
    {"widget nodes", function()
        local widget = Widget:create()
        widget:addNode(SGNode:create())
        widget:addNode(SGNode:create())
        return widget, widget:getNodes(), SGNode:create()
    end},
    {"list items", function()
        local list = ListView:create()
        list:pushBackCustomItem(Widget:create())
        list:pushBackCustomItem(Widget:create())
        return list, list:getItems(), Widget:create()
    end},
    {"pages", function()
        local view = PageView:create()
        view:addPage(Layout:create())
        view:addPage(Layout:create())
        return view, view:getPages(), Layout:create()
    end},
    {"toggle sub-items", function()
        local toggle = SGMenuItemToggle:create(SGMenuItem:create())
        toggle:addSubItem(SGMenuItem:create())
        return toggle, toggle:getSubItems(), SGMenuItem:create()
    end},
    {"animation frames", function()
        local animation = animationOfTwoFrames()
        return animation, animation:getFrames(),
               animationOfTwoFrames():getFrames():objectAtIndex(0)
    end},
}

test("an engine array refuses every change a script makes", function()
    local scene = runningScene()
    for _, case in ipairs(owners) do
        local name, make = case[1], case[2]
        local owner, array, element = make()
        expectChangesRefused(array, element, name)
        -- An object of another class is refused as well.
        array:addObject(SGInteger:create(1))
        expect_eq(array:count(), 2, name .. ": another class")
        if tolua.type(owner) ~= "SGAnimation" then
            scene:addChild(owner)
        end
    end
    drawFrame()
    drawFrame()
    -- A script's own array, and a copy of an engine array, take every change.
    local copy = SGArray:createWithArray(scene:getChildren())
    copy:removeAllObjects()
    copy:addObject(SGInteger:create(1))
    expect_eq(copy:count(), 1, "a copy is the script's")
    scene:removeAllChildren()
end)

test("a child a script tried to take out of its parent's array stays the parent's", function()
    local scene = runningScene()
    -- Taken out behind the parent's back, it would keep pointing at the parent after the
    -- parent is freed.
    local parent = SGNode:create()
    local child = SGNode:create()
    child:retain()
    parent:addChild(child)
    parent:getChildren():removeObjectAtIndex(0)
    parent:getChildren():removeObject(child, false)
    expect_eq(child:getParent(), parent, "still the parent's child")
    parent = nil
    collectgarbage()
    drawFrame()
    expect_eq(child:getParent(), nil, "the freed parent is no longer the child's")
    child:removeFromParent()
    scene:addChild(child)
    child:release()
    drawFrame()
end)

test("a node a script tried to put into a running node's array is no child", function()
    local scene = runningScene()
    scene:addChild(SGNode:create())
    -- Put in behind the parent's back, it would have no parent and never enter.
    local stranger = SGNode:create()
    scene:getChildren():addObject(stranger)
    expect_eq(scene:getChildren():containsObject(stranger), false, "no child behind its back")
    scene:addChild(stranger)
    expect_true(stranger:isRunning(), "added by addChild, it runs")
    drawFrame()
end)

test("an armature keeps the bones a script tried to take out", function()
    local scene = runningScene()
    -- The armature keeps raw pointers to its bones beside its dictionary and children.
    local armature = SGArmature:create()
    armature:addBone(SGBone:create("body"), nil)
    armature:addBone(SGBone:create("arm"), "body")
    scene:addChild(armature)
    armature:getBoneDic():removeAllObjects()
    armature:getBoneDic():removeObjectForKey("arm")
    armature:getBoneDic():setObject(SGBone:create("leg"), "arm")
    armature:getChildren():removeAllObjects()
    collectgarbage()
    drawFrame()
    armature:update(1 / 60)
    expect_eq(armature:getBoneDic():count(), 2, "bones kept")
    expect_eq(armature:getBone("arm"):getParentBone(), armature:getBone("body"))
    armature:removeBone(armature:getBone("arm"), true)
    expect_eq(armature:getBoneDic():count(), 1, "removeBone changes the dictionary")
    scene:removeAllChildren()
    drawFrame()
end)

test("an animation's frames refuse what SGAnimate cannot play", function()
    local texture = SGSprite:create(fixtures.quad):getTexture()
    local animation = SGAnimation:create()
    animation:addSpriteFrameWithTexture(texture, SGRect(0, 0, 2, 2))
    animation:setDelayPerUnit(1 / 60)
    local frames = animation:getFrames()
    frames:addObject(SGInteger:create(1))
    frames:addObject(SGSpriteFrame:createWithTexture(texture, SGRect(0, 0, 2, 2)))
    expect_eq(frames:count(), 1, "animation frames only")
    local sprite = SGSprite:create(fixtures.quad)
    runningScene():addChild(sprite)
    sprite:runAction(SGAnimate:create(animation))
    drawFrame()
    drawFrame()
end)

test("an engine array kept past its owner's end", function()
    local owner = SGNode:create()
    owner:addChild(SGNode:create())
    local kept = owner:getChildren()
    kept:retain()
    owner = nil
    collectgarbage()
    -- The owner is freed at the end of this frame; the array and its child live on.
    drawFrame()
    expect_eq(kept:count(), 1, "kept array")
    local child = kept:objectAtIndex(0)
    expect_eq(child:getParent(), nil, "the freed owner is no child's parent")
    kept:addObject(SGInteger:create(1))
    expect_eq(kept:count(), 1, "still of its class")
    kept:release()
    drawFrame()
    -- Without a reference of its own the array goes with its owner.
    local other = SGNode:create()
    other:addChild(SGNode:create())
    local gone = other:getChildren()
    other = nil
    drawFrame()
    expect_true(tolua.isnull(gone), "the array went with its owner")
    expect_true(not pcall(function() return gone:count() end), "a gone array raises")
end)
