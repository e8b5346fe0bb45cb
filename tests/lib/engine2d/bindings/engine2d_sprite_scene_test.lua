-- A scene of sprites built by a script from an image file, a sprite sheet and a batch node,
-- drawn by the director headless into a 128 × 128 surface; a sheet animation run as an action
-- and stepped frame by frame changes the pixels. drawFrame() and readPixel(x, y) come from the
-- test fixture.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")

-- A sprite scaled eightfold with its bottom-left corner at (x, y).
local function place(sprite, x, y)
    sprite:setAnchorPoint(sgp(0, 0))
    sprite:setScale(8)
    sprite:setPosition(x, y)
    return sprite
end

test("sprites from a file, a sheet and a batch node draw; a sheet animation steps", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()

    -- The quadrant image, 32 × 32 at the bottom left: red top left, white bottom right.
    scene:addChild(place(SGSprite:create(fixtures.quad), 0, 0))
    -- The same image flipped, at (32, 0): green top left.
    local flipped = place(SGSprite:create(fixtures.quad), 32, 0)
    flipped:setFlipX(true)
    scene:addChild(flipped)
    -- Only the green quadrant of it, 16 × 16 at (96, 0).
    scene:addChild(place(SGSprite:create(fixtures.quad, SGRect(2, 0, 2, 2)), 96, 0))

    SGSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(fixtures.sheet)
    local batch = SGSpriteBatchNode:create(TEST_TEMP_DIR .. "/sheet.png")
    batch:addChild(place(SGSprite:createWithSpriteFrameName("blue.png"), 0, 64))
    batch:addChild(place(SGSprite:createWithSpriteFrameName("red.png"), 32, 64))
    scene:addChild(batch)

    local frames = SGArray:create()
    frames:addObject(SGSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName("red.png"))
    frames:addObject(SGSpriteFrameCache:sharedSpriteFrameCache():spriteFrameByName("blue.png"))
    local flashing = place(SGSprite:createWithSpriteFrame(frames:objectAtIndex(0)), 96, 96)
    scene:addChild(flashing)
    -- Autoreleased values last until the end of the frame: the script keeps the action.
    local animate = SGAnimate:create(SGAnimation:createWithSpriteFrames(frames, 0.25))
    animate:retain()

    director:runWithScene(scene)
    drawFrame()
    expect_pixel(8, 24, fixtures.red, "quadrant image, top left")
    expect_pixel(24, 24, fixtures.green, "quadrant image, top right")
    expect_pixel(8, 8, fixtures.blue, "quadrant image, bottom left")
    expect_pixel(24, 8, fixtures.white, "quadrant image, bottom right")
    expect_pixel(40, 24, fixtures.green, "flipped image, top left")
    expect_pixel(56, 8, fixtures.blue, "flipped image, bottom right")
    expect_pixel(104, 8, fixtures.green, "rect of the image")
    expect_pixel(120, 8, {0, 0, 0, 255}, "the rect is 16 wide")
    expect_pixel(16, 80, fixtures.blue, "sheet frame in the batch node")
    expect_pixel(48, 80, fixtures.red, "another sheet frame in the batch node")
    expect_pixel(112, 112, fixtures.red, "animated sprite, first frame")

    expect_true(rawequal(flashing:runAction(animate), animate), "runAction returns the action")
    animate:release()
    for _ = 1, 10 do
        drawFrame()
    end
    expect_pixel(112, 112, fixtures.red, "first frame for the first quarter second")
    for _ = 1, 10 do
        drawFrame()
    end
    expect_pixel(112, 112, fixtures.blue, "second frame after it")
    expect_eq(flashing:numberOfRunningActions(), 1, "still running")
    for _ = 1, 12 do
        drawFrame()
    end
    expect_eq(flashing:numberOfRunningActions(), 0, "the animation has ended")
    expect_pixel(112, 112, fixtures.blue, "on its last frame")
    expect_pixel(16, 80, fixtures.blue, "the rest of the scene stays")
end)
