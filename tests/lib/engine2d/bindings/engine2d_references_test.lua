-- A script gives up only the references to engine objects it took: release, autorelease and
-- delete refuse an object whose references belong to its parent, a container, the
-- autorelease pool or its collection, and balanced uses free the object as before.

local function runningScene()
    local scene = SGScene:create()
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    return scene
end

local function noReference(call, class)
    return call .. ": the script holds no reference to this " .. class
end

test("a release the script never took is refused and frees nothing", function()
    local scene = runningScene()
    local array = SGArray:create()
    array:retain()
    local cases = {
        -- Name, class, the references its holders keep, how it is made.
        {"a child of the scene", "SGNode", 1, function()
            local node = SGNode:create()
            scene:addChild(node)
            return node
        end},
        {"an element of an array", "SGInteger", 1, function()
            local value = SGInteger:create(1)
            array:addObject(value)
            return value
        end},
        {"a node made with new_local", "SGLabelTTF", 2, function()
            local label = SGLabelTTF:new_local()
            scene:addChild(label)
            return label
        end},
        {"a node retained once and released once", "SGSprite", 1, function()
            local sprite = SGSprite:create()
            scene:addChild(sprite)
            sprite:retain()
            sprite:release()
            return sprite
        end},
    }
    local made = {}
    for _, case in ipairs(cases) do
        local name, class = case[1], case[2]
        local object = case[4]()
        made[name] = object
        for _, call in ipairs({"release", "autorelease"}) do
            expect_error(function() object[call](object) end, noReference(call, class),
                         call .. " of " .. name)
        end
    end
    tick(0.1)
    tick(0.1)
    for _, case in ipairs(cases) do
        local object = made[case[1]]
        expect_eq(tolua.isnull(object), false, case[1] .. " lives on")
        expect_eq(object:retainCount(), case[3], case[1] .. " keeps its holders' references")
    end
    expect_eq(scene:getChildrenCount(), 3, "the scene keeps its children")
    array:release()
end)

test("a create result belongs to the pool, which frees it once", function()
    runningScene()
    local pooled = SGNode:create()
    expect_error(function() pooled:autorelease() end, noReference("autorelease", "SGNode"))
    expect_error(function() pooled:release() end, noReference("release", "SGNode"))
    tick(0.1)
    expect_true(tolua.isnull(pooled), "freed by the frame's pool")
end)

test("delete refuses an object whose one reference is its parent's", function()
    local scene = runningScene()
    local label = SGLabelTTF:create("held", "Arial", 12)
    scene:addChild(label)
    tick(0.1)
    expect_eq(label:retainCount(), 1, "the scene's reference alone")
    expect_error(function() label:delete() end, noReference("delete", "SGLabelTTF"))
    tick(0.1)
    expect_eq(label:getParent(), scene, "the label stays the scene's")
end)

test("releaseownership hands the script one reference, however many modules are open",
     function()
    local scene = runningScene()
    local label = SGLabelTTF:new_local()
    scene:addChild(label)
    expect_true(tolua.releaseownership(label), "its collection gave the reference up")
    expect_eq(label:retainCount(), 2, "the scene's and the script's")
    label:release()
    expect_error(function() label:release() end, noReference("release", "SGLabelTTF"),
                 "a second release")
    tick(0.1)
    tick(0.1)
    expect_eq(tolua.isnull(label), false, "the label lives on")
    expect_eq(label:getParent(), scene, "the scene keeps it")
    expect_eq(label:retainCount(), 1, "the scene's reference alone")
end)

test("a use of an object freed at the end of its frame says that it was freed", function()
    runningScene()
    local animation = SGAnimation:create()
    local record = SGTMXLayerInfo:new()
    record:autorelease()
    local point = SGPoint(1, 2)
    getmetatable(point).__gc(point)
    tick(0.1)
    tick(0.1)
    expect_true(tolua.isnull(animation), "the pool freed the animation")
    local cases = {
        {"self", function() return animation:getLoops() end,
         "invalid 'self' in function 'getLoops' (the SGAnimation was freed)"},
        {"an argument", function() return SGAnimate:create(animation) end,
         "invalid argument #2 in function 'create' (the SGAnimation was freed)"},
        {"a field's self", function() return record.m_sName end,
         "invalid 'self' in accessing variable 'm_sName' (the SGTMXLayerInfo was freed)"},
        {"a field's value", function() SGTMXLayerInfo:new_local().m_tOffset = point end,
         "invalid value in accessing variable 'm_tOffset' (the SGPoint was freed)"},
        {"a nil self, never an object", function() return SGAnimation.getLoops(nil) end,
         "invalid 'self' in function 'getLoops'"},
    }
    for _, case in ipairs(cases) do
        expect_eq(error_of(case[2]), case[3], case[1])
    end
end)

test("balanced uses give up the script's references as before", function()
    runningScene()
    local array = SGArray:create()
    array:retain()
    local function element()
        local value = SGInteger:create(7)
        array:addObject(value)
        return value
    end
    local cases = {
        {"retain, release", function()
            local node = SGNode:create()
            node:retain()
            tick(0.1)
            node:release()
            return node
        end},
        {"new, autorelease", function() return SGLabelTTF:new():autorelease() end},
        {"create, retain, autorelease", function()
            local node = SGNode:create()
            node:retain()
            return node:autorelease()
        end},
        {"mutableCopy, release", function()
            local copy = SGSet:create():mutableCopy()
            copy:release()
            return copy
        end},
        {"a ThreadSafe reader, release", function()
            local read = SGArray:createWithContentsOfFileThreadSafe("absent.plist")
            read:release()
            return read
        end},
        {"removeObject without release, release", function()
            local value = element()
            array:removeObject(value, false)
            value:release()
            return value
        end},
        {"removeLastObject without release, release", function()
            local value = element()
            array:removeLastObject(false)
            value:release()
            return value
        end},
        {"removeObjectAtIndex without release, release", function()
            local value = element()
            array:removeObjectAtIndex(array:indexOfObject(value), false)
            value:release()
            return value
        end},
        {"new_local, releaseownership, release", function()
            local label = SGLabelTTF:new_local()
            expect_true(tolua.releaseownership(label), "its collection gave the reference up")
            label:release()
            return label
        end},
    }
    local made = {}
    for _, case in ipairs(cases) do
        made[case[1]] = case[2]()
    end
    tick(0.1)
    tick(0.1)
    for _, case in ipairs(cases) do
        expect_true(tolua.isnull(made[case[1]]), case[1] .. ": freed")
    end
    local kept = element()
    array:removeObject(kept, true)
    expect_error(function() kept:release() end, noReference("release", "SGInteger"),
                 "a removal that releases hands nothing over")
    array:release()
end)
