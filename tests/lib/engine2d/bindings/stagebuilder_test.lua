-- The StageBuilder module through the real host. The fixture writes the script-controlled
-- document "menu.sgbi": a layer (controller "MenuController") holding a red 32 x 32 colour
-- layer bound to the owner as "background", animated in the one-second sequence "intro" from
-- x 0 to 40 with the document callback "introDone" at its end, and a menu whose image item
-- calls the owner's "onPlay".

local function names(array)
    local result = {}
    for i = 0, array:count() - 1 do
        result[#result + 1] = tolua.cast(array:objectAtIndex(i), "SGString"):getCString()
    end
    return result
end

local function loadMenu()
    local proxy = SGBProxy:create()
    local reader = proxy:createSGBReader()
    local root = proxy:readSGBFromFile("menu", reader, true)
    return proxy, reader, root
end

test("a proxy reads a document and hands its bindings to the script", function()
    local proxy, reader, root = loadMenu()
    expect_eq(tolua.type(root), "SGLayer")
    expect_true(reader:getOwner() == proxy, "the proxy owns the document")
    expect_list(names(reader:getOwnerOutletNames()), {"background"})
    local background = reader:getOwnerOutletNodes():objectAtIndex(0)
    expect_eq(proxy:getNodeTypeName(background), "SGLayerColor")
    background = tolua.cast(background, "SGLayerColor")
    expect_eq(background:getContentSize().width, 32)
    expect_eq(background:getColor().r, 255)

    expect_list(names(reader:getOwnerCallbackNames()), {"onPlay"})
    local item = reader:getOwnerCallbackNodes():objectAtIndex(0)
    expect_eq(proxy:getNodeTypeName(item), "SGMenuItemImage")
    local clicks = 0
    proxy:setCallback(item, function() clicks = clicks + 1 end)
    tolua.cast(item, "SGMenuItem"):activate()
    expect_eq(clicks, 1)

    local manager = reader:getAnimationManager()
    expect_eq(manager:getDocumentControllerName(), "MenuController")
    expect_list(names(manager:getKeyframeCallbacks()), {"1:introDone"})
    expect_eq(manager:getAutoPlaySequenceId(), 0)
    -- A script-controlled document waits for the script to start its sequence.
    expect_eq(manager:getRunningSequenceName(), nil)
    expect_eq(tolua.type(root:getUserObject()), "SGBAnimationManager")
end)

test("a sequence plays on the stage and calls the script at its end", function()
    local _, reader, root = loadMenu()
    -- The reader is autoreleased: what the script keeps of it is taken before the frame.
    local manager = reader:getAnimationManager()
    local background = tolua.cast(reader:getOwnerOutletNodes():objectAtIndex(0), "SGNode")
    local scene = SGScene:create()
    scene:addChild(root)
    SGDirector:sharedDirector():runWithScene(scene)
    drawFrame()
    local finished = 0
    manager:setCallFuncForLuaCallbackNamed(SGCallFunc:create(function() finished = finished + 1 end),
                                           "1:introDone")
    manager:runAnimationsForSequenceNamed("intro")
    expect_eq(manager:getRunningSequenceName(), "intro")
    for _ = 1, 30 do
        drawFrame()
    end
    expect_true(math.abs(background:getPositionX() - 20) <= 2, "halfway " .. background:getPositionX())
    for _ = 1, 40 do
        drawFrame()
    end
    expect_eq(background:getPositionX(), 40)
    expect_eq(finished, 1)
    expect_eq(manager:getLastCompletedSequenceName(), "intro")
    expect_eq(manager:getRunningSequenceName(), nil)
    -- A name that names no sequence plays nothing.
    manager:runAnimationsForSequenceNamed("missing")
    expect_eq(manager:getRunningSequenceName(), nil)
end)

test("bad calls give nothing and raise no crash", function()
    local proxy = SGBProxy:create()
    local reader = proxy:createSGBReader()
    expect_eq(proxy:readSGBFromFile("", reader, true), nil)
    expect_eq(proxy:readSGBFromFile("menu", nil, false), nil)
    expect_eq(proxy:readSGBFromFile("absent", reader), nil)
    expect_eq(reader:load(""), nil)
    -- Nothing loaded: no string to read.
    expect_eq(SGBReader:new_local():readUTF8(), "")
    expect_eq(proxy:getNodeTypeName(nil), nil)
    expect_eq(proxy:getNodeTypeName(SGLayerGradient:create()), "SGLayerGradient")
    expect_eq(proxy:getNodeTypeName(SGNode:create()), "SGNode")
    -- Nodes that take no callback keep nothing; nil nodes are ignored.
    proxy:setCallback(SGNode:create(), function() end, 3)
    proxy:setCallback(nil, function() end)
    expect_error(function() proxy:setCallback(SGNode:create(), nil) end, "setCallback")
    expect_error(function() SGBProxy.setCallback(nil, SGNode:create(), function() end) end,
                 "setCallback")
    expect_error(function() reader:load(12, "x") end, "load")
    local manager = SGBAnimationManager:new_local()
    expect_eq(manager:setDocumentControllerName("Panel"), "Panel")
    expect_eq(manager:getSequences():count(), 0)
    manager:runAnimationsForSequenceIdTweenDuration(7, 0)
    expect_eq(manager:getLastCompletedSequenceName(), "")
end)

test("a control takes one handler per event bit of the mask", function()
    local proxy = SGBProxy:create()
    local button = SGControlButton:create()
    local calls = {}
    proxy:setCallback(button, function() calls[#calls + 1] = "early" end, 3)
    button:sendActionsForControlEvents(1)
    button:sendActionsForControlEvents(2)
    button:sendActionsForControlEvents(4)
    expect_eq(#calls, 2)
    proxy:setCallback(button, function() calls[#calls + 1] = "late" end, 512)
    button:sendActionsForControlEvents(512)
    expect_eq(#calls, 2)
end)
