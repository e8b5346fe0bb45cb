-- Script mistakes the generated wrappers refuse with an error instead of reading a value that is
-- not there: dead and nil object arguments, field accessors given another class, engine objects
-- deleted while something else holds them, and values made with new freed by their collector.

-- A point whose collector a script called by hand.
local function collectedPoint()
    local point = SGPoint:new_local(1, 2)
    getmetatable(point).__gc(point)
    return point
end

-- A node whose native object is gone.
local function deletedNode()
    local label = SGLabelTTF:new()
    label:delete()
    return label
end

test("an argument whose object is gone is refused like a dead self", function()
    local cases = {
        {"setPosition", function(p) SGNode:create():setPosition(p) end, 2},
        {"sgpLength", function(p) sgpLength(p) end, 1},
        {"containsPoint", function(p) SGRect(0, 0, 4, 4):containsPoint(p) end, 2},
        {"convertToNodeSpace", function(p) SGNode:create():convertToNodeSpace(p) end, 2},
        {"new", function(p) SGSize(p) end, 2},
        {"create", function(p) SGPhysicsVector:create(p) end, 2},
        {"addChild", function() SGNode:create():addChild(deletedNode()) end, 2, "SGLabelTTF"},
        {"setUserObject", function() SGNode:create():setUserObject(deletedNode()) end, 2,
         "SGLabelTTF"},
    }
    for _, case in ipairs(cases) do
        local name, call, index, class = case[1], case[2], case[3], case[4] or "SGPoint"
        expect_eq(error_of(function() call(collectedPoint()) end),
                  "invalid argument #" .. index .. " in function '" .. name .. "' (the " ..
                  class .. " was freed)", name)
    end
    local rect = SGRect(0, 0, 4, 4)
    expect_eq(error_of(function() rect.origin = collectedPoint() end),
              "invalid value in accessing variable 'origin' (the SGPoint was freed)",
              "a field write")
    expect_eq(rect.origin.x, 0, "the field keeps its value")
end)

test("nil is refused where a function needs an object", function()
    local view = SGScrollView:create(SGSize(60, 60))
    local cases = {
        {"convertTouchToNodeSpace", function() SGNode:create():convertTouchToNodeSpace(nil) end,
         2, "SGTouch"},
        {"convertTouchToNodeSpaceAR", function() SGNode:create():convertTouchToNodeSpaceAR(nil) end,
         2, "SGTouch"},
        {"addChild", function() view:addChild(nil) end, 2, "SGNode"},
        {"isNodeVisible", function() view:isNodeVisible(nil) end, 2, "SGNode"},
        {"create", function() SGTween:create(nil) end, 2, "SGBone"},
        {"init", function() SGTween:new_local():init(nil) end, 2, "SGBone"},
    }
    for _, case in ipairs(cases) do
        local name, call, index = case[1], case[2], case[3]
        expect_eq(error_of(call), argument_error(name, index, "nil", "value"), name)
    end
    -- Where nil stands for none, it still passes.
    local node = SGNode:create()
    node:setUserObject(nil)
    node:removeChild(nil)
    expect_eq(node:getUserObject(), nil, "setUserObject(nil)")
end)

test("a field accessor refuses a self of another class", function()
    local node = SGNode:create()
    local cases = {
        {SGFilter, "shaderName"},
        {sgFontDefinition, "m_fontName"},
        {SGTMXLayerInfo, "m_sName"},
        {SGRect, "origin"},
    }
    for _, case in ipairs(cases) do
        local class, field = case[1], case[2]
        local getter = getmetatable(class)[".get"][field]
        expect_eq(error_of(function() getter(node) end),
                  "invalid 'self' in accessing variable '" .. field .. "'", field)
        expect_eq(error_of(function() getter(SGPoint(1, 2)) end),
                  "invalid 'self' in accessing variable '" .. field .. "'", field .. " on a point")
    end
    local setter = getmetatable(SGRect)[".set"].origin
    expect_eq(error_of(function() setter(node, SGPoint(1, 2)) end),
              "invalid 'self' in accessing variable 'origin'", "a setter")
    expect_eq(SGRect(1, 2, 3, 4).origin.y, 2, "the field of its own class")
end)

test("delete gives up the script's reference only", function()
    local scene = SGScene:create()
    SGDirector:sharedDirector():runWithScene(scene)
    local held = SGLabelTTF:create("held", "Arial", 12)
    scene:addChild(held)
    expect_error(function() held:delete() end, "delete: the object is held elsewhere",
                 "a delete of a held label")
    local owned = SGLabelTTF:new()
    owned:delete()
    expect_true(tolua.isnull(owned), "a label only the script holds is freed")
    local button = Button:create()
    scene:addChild(button)
    expect_error(function() button:delete() end, "delete: the object is held elsewhere",
                 "a delete of a widget in the scene")
    local collected = SGLabelTTF:new_local()
    scene:addChild(collected)
    getmetatable(collected).__gc(collected)
    tick(0.1)
    tick(0.1)
    expect_eq(held:getParent(), scene, "the held node lives on")
    expect_eq(button:getParent(), scene, "the held widget lives on")
    expect_eq(scene:getChildrenCount(), 3, "the collected node stays the scene's")
end)

test("values made with new are freed by their class's collector", function()
    local bone = SGBone:create("arm")
    for _ = 1, 4 do
        expect_eq(tolua.type(bone:nodeToWorldTransform()), "SGAffineTransform")
    end
    collectgarbage()
    collectgarbage()
end)

test("an enum argument outside its values is refused", function()
    local label = SGLabelTTF:create("a", "Arial", 12)
    local pixelFormat = SGTexture2D:defaultAlphaPixelFormat()
    local cases = {
        {"setHorizontalAlignment", function(v) label:setHorizontalAlignment(v) end, 2,
         "SGTextAlignment", 3},
        {"setVerticalAlignment", function(v) label:setVerticalAlignment(v) end, 2,
         "SGVerticalTextAlignment", 3},
        {"setProjection", function(v) SGDirector:sharedDirector():setProjection(v) end, 2,
         "SGDirectorProjection", 3},
        {"setDefaultAlphaPixelFormat", function(v) SGTexture2D:setDefaultAlphaPixelFormat(v) end,
         2, "SGTexture2DPixelFormat", 10},
        {"setPositionType", function(v) Widget:create():setPositionType(v) end, 2,
         "PositionType", 2},
        {"loadTextures", function(v) CheckBox:create():loadTextures("a", "b", "c", "d", "e", v) end,
         7, "TextureResType", 2},
        {"setAlignment", function(v) SGLabelBMFont:create():setAlignment(v) end, 2,
         "SGTextAlignment", 3},
        {"setTextHorizontalAlignment", function(v) Label:create():setTextHorizontalAlignment(v) end,
         2, "SGTextAlignment", 3},
        {"setLayoutType", function(v) ScrollView:create():setLayoutType(v) end, 2, "LayoutType", 4},
        {"setSizeType", function(v) Widget:create():setSizeType(v) end, 2, "SizeType", 2},
    }
    for _, case in ipairs(cases) do
        local name, call, index, enum, pastLast = case[1], case[2], case[3], case[4], case[5]
        for _, value in ipairs({pastLast, -1, 2 ^ 31, -2 ^ 31 - 1, 1 / 0, 0 / 0}) do
            expect_eq(error_of(function() call(value) end),
                      argument_error(name, index, "number", enum), name .. "(" .. value .. ")")
        end
        expect_eq(error_of(function() call(1) end), nil, name .. "(1)")
    end
    SGTexture2D:setDefaultAlphaPixelFormat(pixelFormat)
    label:setHorizontalAlignment(2.5)
    expect_eq(label:getHorizontalAlignment(), 2, "a fraction is truncated")
    expect_eq(Widget:create():getLayoutParameter(7), nil, "a lookup by an unknown key")
    local field = TextField:create()
    field:setFontSize(2 ^ 31)
    expect_eq(field:getFontSize(), 2 ^ 31 - 1, "an integer out of range is saturated")
end)

test("a count that sizes an allocation is refused above its cap", function()
    local cases = {
        {"create", function(n) return SGParticleBatchNode:create("fire.png", n) end, 3},
        {"createWithCapacity", function(n) return SGArray:createWithCapacity(n) end, 2},
        {"createWithTotalParticles", function(n) return SGParticleSun:createWithTotalParticles(n) end,
         2},
        {"setTotalParticles", function(n) SGParticleSystemQuad:create():setTotalParticles(n) end, 2},
    }
    for _, case in ipairs(cases) do
        local name, call, index = case[1], case[2], case[3]
        for _, count in ipairs({2 ^ 31, 2 ^ 64, 1 / 0, 2 ^ 20 + 1}) do
            expect_eq(error_of(function() call(count) end),
                      string.format("bad argument #%d to '%s' (a count up to 1048576 expected, got %s)",
                                    index, name, tostring(count)), name .. "(" .. count .. ")")
        end
        expect_eq(error_of(function() call(16) end), nil, name .. "(16)")
        expect_eq(error_of(function() call(-1) end), nil, name .. "(-1) is taken for 0")
    end
end)

test("an object made by a default constructor is refused until its init runs", function()
    -- Each made by a constructor binding, called through its own class's wrappers and through
    -- those of its base classes, which use the members only an init makes.
    local cases = {
        {"pause", "SGArmatureAnimation", function() SGArmatureAnimation:new_local():pause() end},
        {"update", "SGArmatureAnimation", function() SGArmatureAnimation:new_local():update(1) end},
        {"gotoAndPause", "SGArmatureAnimation",
         function() SGArmatureAnimation:new_local():gotoAndPause(1) end},
        {"removeDisplay", "SGDisplayManager",
         function() SGDisplayManager:new_local():removeDisplay(0) end},
        {"reloadData", "SGTableView", function() SGTableView:new_local():reloadData() end},
        {"dequeueCell", "SGTableView", function() SGTableView():dequeueCell() end},
        {"setVerticalFillOrder", "SGTableView",
         function() SGTableView:new_local():setVerticalFillOrder(1) end},
        {"getContentOffset", "SGTableView", function() SGTableView():getContentOffset() end},
        {"setZoomScale", "SGTableView", function() SGTableView:new_local():setZoomScale(2) end},
        {"addChild", "SGTableView", function() SGTableView():addChild(SGNode:create()) end},
        {"registerScriptHandler", "SGTableView",
         function() SGTableView():registerScriptHandler(function() end, 0) end},
        {"minContainerOffset", "SGScrollView", function() SGScrollView():minContainerOffset() end},
        {"removeAllChildren", "SGLabelBMFont", function() SGLabelBMFont():removeAllChildren() end},
        {"removeSpriteFromAtlas", "SGTMXLayer",
         function() SGTMXLayer():removeSpriteFromAtlas(SGSprite:create()) end},
        {"pushBackElement", "RichText",
         function() RichText():pushBackElement(RichElementText:create(1, sgc3(0, 0, 0), 255, "a",
                                                                        "Arial", 12)) end},
        {"getChildByTag", "RichText", function() RichText():getChildByTag(1) end},
        {"getDisplayRenderNode", "SGBone", function() SGBone():getDisplayRenderNode() end},
        {"gotoFrame", "Timeline", function() Timeline():gotoFrame(0) end},
    }
    for _, case in ipairs(cases) do
        local name, class, call = case[1], case[2], case[3]
        expect_eq(error_of(call),
                  "'" .. name .. "' needs an initialised " .. class .. ": call init first", name)
    end
    -- The reference counting works on any object.
    local held = SGTableView()
    held:retain()
    held:release()
    -- Held by an armature, an animation not yet initialised plays nothing.
    local armature = SGArmature:create()
    armature:setAnimation(SGArmatureAnimation:new_local())
    collectgarbage()
    armature:update(1)
    -- Initialised, a view takes every call; one only made is still refused in a later frame,
    -- and the frames draw both, and a rich text and a tile layer made alike.
    local view = SGTableView:new_local()
    expect_eq(view:initWithViewSize(SGSize(40, 40)), true, "initWithViewSize")
    view:reloadData()
    expect_eq(view:dequeueCell(), nil, "initialised, the view answers")
    expect_eq(view:getContentOffset().x, 0, "its container's offset")
    local bare = SGScrollView()
    local scene = SGScene:create()
    SGDirector:sharedDirector():runWithScene(scene)
    for _, node in ipairs({view, bare, SGTMXLayer:new_local(), RichText:new_local()}) do
        scene:addChild(node)
    end
    tick(0.1)
    expect_eq(error_of(function() bare:getZoomScale() end),
              "'getZoomScale' needs an initialised SGScrollView: call init first", "a later frame")
    expect_eq(bare:init(), true, "init")
    expect_eq(bare:getZoomScale(), 1, "initialised in a later frame")
    tick(0.1)
end)

-- getPosition is entered by a form for self alone, which hands every other call to the full
-- wrapper: each call gets the full wrapper's results and errors.
test("a getter's placeholders and wrong selves reach the full wrapper", function()
    local node = SGNode:create()
    node:setPosition(3, 4)
    expect_list({node:getPosition()}, {3, 4}, "self alone")
    expect_list({node:getPosition(1)}, {3, 4}, "one placeholder")
    local cases = {
        {"a string placeholder", function() node:getPosition("x") end,
         argument_error("getPosition", 2, "string", "number")},
        {"an extra argument", function() node:getPosition(1, 2, 3) end,
         argument_error("getPosition", 4, "number", "[no object]")},
        {"no self", function() node.getPosition() end,
         argument_error("getPosition", 1, "[no object]", "SGNode")},
        {"a nil self", function() node.getPosition(nil) end,
         "invalid 'self' in function 'getPosition'"},
        {"a self of another class", function() node.getPosition(SGSize(1, 2)) end,
         argument_error("getPosition", 1, "SGSize", "SGNode")},
        {"a deleted self", function() deletedNode():getPosition() end,
         "invalid 'self' in function 'getPosition' (the SGLabelTTF was freed)"},
    }
    for _, case in ipairs(cases) do
        expect_eq(error_of(case[2]), case[3], case[1])
    end
end)
