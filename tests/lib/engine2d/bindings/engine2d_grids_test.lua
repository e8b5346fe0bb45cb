-- Grid actions and the gray sprite from a script: every grid action class creates as itself,
-- a flip run through the director mirrors the picture of its node, and a gray sprite draws
-- grey. drawFrame() and readPixel(x, y) come from the test fixture.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")

test("every grid action class creates as itself", function()
    local size = SGSize(4, 4)
    local at = sgp(64, 64)
    local made = {
        SGWaves3D = SGWaves3D:create(1, size, 2, 10),
        SGFlipX3D = SGFlipX3D:create(1),
        SGFlipY3D = SGFlipY3D:create(1),
        SGLens3D = SGLens3D:create(1, size, at, 40),
        SGRipple3D = SGRipple3D:create(1, size, at, 40, 2, 10),
        SGShaky3D = SGShaky3D:create(1, size, 3, true),
        SGLiquid = SGLiquid:create(1, size, 2, 10),
        SGWaves = SGWaves:create(1, size, 2, 10, true, false),
        SGTwirl = SGTwirl:create(1, size, at, 2, 10),
        SGPageTurn3D = SGPageTurn3D:create(1, size),
        SGTiledGrid3DAction = SGTiledGrid3DAction:create(1, size),
        SGShakyTiles3D = SGShakyTiles3D:create(1, size, 3, false),
        SGShatteredTiles3D = SGShatteredTiles3D:create(1, size, 3, true),
        SGShuffleTiles = SGShuffleTiles:create(1, size, 7),
        SGFadeOutTRTiles = SGFadeOutTRTiles:create(1, size),
        SGFadeOutBLTiles = SGFadeOutBLTiles:create(1, size),
        SGFadeOutUpTiles = SGFadeOutUpTiles:create(1, size),
        SGFadeOutDownTiles = SGFadeOutDownTiles:create(1, size),
        SGTurnOffTiles = SGTurnOffTiles:create(1, size),
        SGWavesTiles3D = SGWavesTiles3D:create(1, size, 2, 10),
        SGJumpTiles3D = SGJumpTiles3D:create(1, size, 2, 10),
        SGSplitRows = SGSplitRows:create(1, 3),
        SGSplitCols = SGSplitCols:create(1, 3),
        SGStopGrid = SGStopGrid:create(),
        SGReuseGrid = SGReuseGrid:create(2),
        SGAccelAmplitude = SGAccelAmplitude:create(SGWaves3D:create(1, size, 2, 10), 1),
        SGDeccelAmplitude = SGDeccelAmplitude:create(SGWaves3D:create(1, size, 2, 10), 1),
        SGAccelDeccelAmplitude = SGAccelDeccelAmplitude:create(SGLiquid:create(1, size, 2, 10), 1),
    }
    for name, action in pairs(made) do
        expect_eq(tolua.type(action), name, name)
    end
    expect_eq(tolua.type(SGTurnOffTiles:create(1, size, 5)), "SGTurnOffTiles", "seeded")
end)

test("a flip mirrors its node and the stop switches the grid off", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()
    local holder = SGNode:create()
    local picture = SGSprite:create(fixtures.quad)
    picture:setAnchorPoint(sgp(0, 0))
    picture:setScale(32)
    holder:addChild(picture)
    scene:addChild(holder)
    director:runWithScene(scene)
    drawFrame()
    expect_pixel(20, 100, fixtures.red, "before the flip, top left")
    expect_true(holder:getGrid() == nil, "no grid before an action")

    holder:runAction(SGFlipX3D:create(0.05))
    for _ = 1, 6 do
        drawFrame()
    end
    expect_true(holder:getGrid() ~= nil, "the flip gave the node a grid")
    expect_pixel(20, 100, fixtures.green, "after the flip, top left")

    holder:runAction(SGStopGrid:create())
    drawFrame()
    expect_pixel(20, 100, fixtures.red, "grid stopped")
    holder:setGrid(nil)
    expect_true(holder:getGrid() == nil, "grid removed")
end)

test("a gray sprite draws grey beside a coloured one", function()
    local director = SGDirector:sharedDirector()
    local scene = SGScene:create()
    local gray = SGGraySprite:create(fixtures.quad)
    gray:setAnchorPoint(sgp(0, 0))
    gray:setScale(8)
    scene:addChild(gray)
    expect_eq(tolua.type(gray), "SGGraySprite", "type")
    expect_true(SGGraySprite:createWithSpriteFrame(nil) == nil, "null frame")
    -- The rect forms are tried first and take a rect read back from a node; a nil rect fits no
    -- form, and the form without arguments, tried last, reports.
    expect_eq(tolua.type(SGGraySprite:create(fixtures.quad, gray:getTextureRect())),
              "SGGraySprite", "a rect read back")
    expect_eq(error_of(function() SGGraySprite:create(fixtures.quad, nil) end),
              argument_error("create", 2, "string", "[no object]"), "nil rect")
    expect_eq(error_of(function() SGGraySprite:createWithTexture(gray:getTexture(), nil) end),
              argument_error("createWithTexture", 3, "nil", "[no object]"), "nil rect")
    director:replaceScene(scene)
    drawFrame()
    drawFrame()
    expect_pixel(4, 28, {76, 76, 76, 255}, "red in grey")
    expect_pixel(28, 4, {255, 255, 255, 255}, "white stays white")
end)
