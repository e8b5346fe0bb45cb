-- Scene transitions through the Engine2d module: each kind's create forms, the refusals and
-- errors, and a script switching scenes with a transition. The view is 480 × 320 points.

local plainKinds = {
    "SGTransitionRotoZoom", "SGTransitionJumpZoom", "SGTransitionMoveInL", "SGTransitionMoveInR",
    "SGTransitionMoveInT", "SGTransitionMoveInB", "SGTransitionSlideInL", "SGTransitionSlideInR",
    "SGTransitionSlideInB", "SGTransitionSlideInT", "SGTransitionShrinkGrow",
    "SGTransitionCrossFade", "SGTransitionTurnOffTiles", "SGTransitionSplitCols",
    "SGTransitionSplitRows", "SGTransitionFadeTR", "SGTransitionFadeBL", "SGTransitionFadeUp",
    "SGTransitionFadeDown", "SGTransitionProgressRadialCCW", "SGTransitionProgressRadialCW",
    "SGTransitionProgressHorizontal", "SGTransitionProgressVertical",
    "SGTransitionProgressInOut", "SGTransitionProgressOutIn",
}
local orientedKinds = {
    "SGTransitionFlipX", "SGTransitionFlipY", "SGTransitionFlipAngular", "SGTransitionZoomFlipX",
    "SGTransitionZoomFlipY", "SGTransitionZoomFlipAngular",
}

test("every kind is created under its own type and refuses a missing scene", function()
    for _, name in ipairs(plainKinds) do
        local transition = _G[name]:create(0.5, SGScene:create())
        expect_eq(tolua.type(transition), name, name)
        expect_eq(_G[name]:create(0.5, nil), nil, name .. " without a scene")
    end
    for _, name in ipairs(orientedKinds) do
        expect_eq(tolua.type(_G[name]:create(0.5, SGScene:create())), name, name)
        expect_eq(tolua.type(_G[name]:create(0.5, SGScene:create(),
                                             kSGTransitionOrientationLeftOver)), name, name)
        expect_eq(_G[name]:create(0.5, nil, 1), nil, name .. " without a scene")
    end
    local oriented = SGTransitionSceneOriented:create(0.5, SGScene:create(), 1)
    expect_eq(tolua.type(oriented), "SGTransitionSceneOriented", "the oriented base")
    expect_eq(tolua.type(SGTransitionFade:create(0.5, SGScene:create())), "SGTransitionFade",
              "fade through black")
    local page = SGTransitionPageTurn:create(0.5, SGScene:create(), true)
    expect_eq(tolua.type(page), "SGTransitionPageTurn", "a page turning back")
    local white = SGTransitionFade:create(0.5, SGScene:create(), sgc3(255, 255, 255))
    expect_eq(tolua.type(white), "SGTransitionFade", "fade through a colour")
    expect_eq(white:isKeypadEnabled(), false, "a transition answers the layer's functions")
end)

test("wrong arguments raise the create errors", function()
    local cases = {
        {function() SGTransitionMoveInL:create("soon", SGScene:create()) end,
         argument_error("create", 2, "string", "number")},
        {function() SGTransitionSlideInR:create(0.5, SGNode:create()) end,
         argument_error("create", 3, "SGNode", "SGScene")},
        {function() SGTransitionFadeDown:create(0.5, SGLayer:create()) end,
         argument_error("create", 3, "SGLayer", "SGScene")},
        {function() SGTransitionTurnOffTiles:create() end,
         argument_error("create", 2, "[no object]", "number")},
        {function() SGTransitionFlipX:create(0.5, SGScene:create(), "left") end,
         argument_error("create", 4, "string", "number")},
        {function() SGTransitionFade:create(0.5, SGScene:create(), nil) end,
         argument_error("create", 4, "nil", "value")},
        {function() SGTransitionPageTurn:create(0.5, SGScene:create()) end,
         argument_error("create", 4, "[no object]", "boolean")},
        {function() SGTransitionProgressInOut:create() end,
         argument_error("create", 2, "[no object]", "number")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)

test("a script switches scenes with a transition", function()
    local director = SGDirector:sharedDirector()
    local first = SGScene:create()
    if director:getRunningScene() then
        director:replaceScene(first)
    else
        director:runWithScene(first)
    end
    tick(0.1)
    local second = SGScene:create()
    local entered = false
    second:addNodeEventListener(NODE_EVENT, function(event)
        if event.name == "enter" then
            entered = true
        end
    end)
    director:replaceScene(SGTransitionMoveInR:create(0.3, second))
    tick(0.1)
    expect_eq(tolua.type(director:getRunningScene()), "SGTransitionMoveInR", "running the move")
    expect_true(entered, "the incoming scene entered with the transition")
    for _ = 1, 8 do
        tick(0.1)
    end
    expect_eq(director:getRunningScene(), second, "the incoming scene runs at the end")
end)
