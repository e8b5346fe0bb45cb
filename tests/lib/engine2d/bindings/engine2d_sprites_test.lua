-- Sprite frames and their cache, sprites, batch nodes, animations and their cache through the
-- Engine2d module: the overload chains and their error texts, nil, copies and views, and what
-- each entry reaches in the engine. Images and sheets come from sprite_fixtures.lua.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local function argumentError(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

local function rectList(rect)
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}
end

local function sizeList(node)
    local size = node:getContentSize()
    return {size.width, size.height}
end

local function frameCache()
    return SGSpriteFrameCache:sharedSpriteFrameCache()
end

test("every overload chain reports the check of its first registered form", function()
    local texture = SGSprite:create(fixtures.quad):getTexture()
    local sprite = SGSprite:create()
    local array = SGArray:create()
    local cases = {
        {function() SGSprite:create(fixtures.quad, nil) end,
         argumentError("create", 3, "nil", "value")},
        {function() SGSprite:create({}) end, argumentError("create", 2, "table", "string")},
        {function() SGSprite:create(fixtures.quad, SGRect(0, 0, 1, 1), 1) end,
         argumentError("create", 4, "number", "[no object]")},
        {function() SGSprite:createWithTexture(texture, 5) end,
         argumentError("createWithTexture", 3, "number", "SGRect")},
        {function() SGSprite:createWithTexture(5) end,
         argumentError("createWithTexture", 2, "number", "SGTexture2D")},
        {function() sprite:setTextureRect(nil) end,
         argumentError("setTextureRect", 2, "nil", "value")},
        {function() sprite:setTextureRect(SGRect(0, 0, 1, 1), true) end,
         argumentError("setTextureRect", 4, "[no object]", "SGSize")},
        {function() SGSpriteFrame:create(fixtures.quad) end,
         argumentError("create", 3, "[no object]", "SGRect")},
        {function() SGSpriteFrame:createWithTexture(texture, SGRect(0, 0, 1, 1), true) end,
         argumentError("createWithTexture", 5, "[no object]", "SGPoint")},
        {function() frameCache():addSpriteFramesWithFile(fixtures.sheet, {}) end,
         argumentError("addSpriteFramesWithFile", 3, "table", "string")},
        {function() frameCache():addSpriteFramesWithFile() end,
         argumentError("addSpriteFramesWithFile", 2, "[no object]", "string")},
        {function() SGSpriteBatchNode:create(fixtures.quad, "many") end,
         argumentError("create", 3, "string", "number")},
        {function() SGSpriteBatchNode:createWithTexture(texture, {}) end,
         argumentError("createWithTexture", 3, "table", "number")},
        {function() SGAnimation:create(array) end,
         argumentError("create", 3, "[no object]", "number")},
        {function() SGAnimation:create(array, 0.1, 1, 1) end,
         argumentError("create", 5, "number", "[no object]")},
        {function() sprite:getDisplayFrame(1) end,
         argumentError("getDisplayFrame", 2, "number", "[no object]")},
        {function() SGSprite.createWithSpriteFrameName("red.png") end,
         argumentError("createWithSpriteFrameName", 1, "string", "SGSprite")},
        {function() SGAnimate:create(5) end, argumentError("create", 2, "number", "SGAnimation")},
        {function() SGAnimationCache:sharedAnimationCache():addAnimationsWithDictionary(5) end,
         argumentError("addAnimationsWithDictionary", 2, "number", "SGDictionary")},
        {function() sprite:setBlendFunc(nil) end, argumentError("setBlendFunc", 2, "nil", "value")},
        {function() sprite:setFlipX(1) end, argumentError("setFlipX", 2, "number", "boolean")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)

test("sprite creation reaches each form; failures give nil", function()
    expect_list(sizeList(SGSprite:create()), {0, 0}, "create()")
    local whole = SGSprite:create(fixtures.quad)
    expect_eq(tolua.type(whole), "SGSprite", "type")
    expect_list(sizeList(whole), {4, 4}, "create(file)")
    local part = SGSprite:create(fixtures.quad, SGRect(2, 0, 2, 1))
    expect_list(rectList(part:getTextureRect()), {2, 0, 2, 1}, "create(file, rect)")
    local texture = whole:getTexture()
    expect_list(sizeList(SGSprite:createWithTexture(texture)), {4, 4}, "createWithTexture(tex)")
    expect_list(sizeList(SGSprite:createWithTexture(texture, SGRect(0, 0, 3, 2))), {3, 2},
                "createWithTexture(tex, rect)")
    expect_eq(SGSprite:create(TEST_TEMP_DIR .. "/missing.png"), nil, "unloadable image")
    expect_eq(SGSprite:createWithSpriteFrameName("missing.png"), nil, "unknown frame name")
    expect_eq(SGSprite:createWithSpriteFrameName(nil), nil, "nil frame name")
    expect_eq(SGSprite:createWithSpriteFrame(nil), nil, "nil frame")
    expect_eq(SGAnimate:create(nil), nil, "nil animation")
    expect_eq(frameCache():spriteFrameByName("missing.png"), nil, "spriteFrameByName")
    expect_eq(SGAnimationCache:sharedAnimationCache():animationByName("missing"), nil,
              "animationByName")

    local parent = SGNode:create()
    parent:addChild(part, 0, 7)
    local found = parent:getChildByTag(7)
    expect_true(rawequal(found, part), "one userdata per sprite")
    expect_eq(tolua.type(found), "SGSprite", "pushed under its own class through SGNode")
    expect_eq(found:isFlipX(), false, "answers SGSprite methods")
end)

test("nil objects reach the engine as null and change nothing", function()
    local sprite = SGSprite:create(fixtures.quad)
    sprite:setDisplayFrame(nil)
    sprite:setTexture(nil)
    expect_eq(sprite:isFrameDisplayed(nil), false, "isFrameDisplayed(nil)")
    expect_list(sizeList(sprite), {4, 4}, "sprite unchanged")
    local batch = SGSpriteBatchNode:create(fixtures.quad)
    batch:appendChild(nil)
    batch:insertChild(nil, 0)
    batch:removeSpriteFromAtlas(nil)
    expect_eq(batch:rebuildIndexInOrder(nil, 3), 3, "rebuildIndexInOrder(nil)")
    expect_eq(batch:getChildrenCount(), 0, "batch unchanged")
    local animation = SGAnimation:create()
    animation:addSpriteFrame(nil)
    animation:addSpriteFrameWithFileName(nil)
    expect_eq(animation:getFrames():count(), 0, "animation unchanged")
    frameCache():addSpriteFrame(nil, "x")
    frameCache():addSpriteFramesWithFile(fixtures.sheet, nil)
    SGAnimationCache:sharedAnimationCache():addAnimation(nil, "x")
    SGAnimationCache:sharedAnimationCache():addAnimationsWithDictionary(nil)
    expect_eq(frameCache():spriteFrameByName("x"), nil, "nothing cached")
end)

test("sprite frames: copies out, copies in, textures by file name", function()
    local frame = SGSpriteFrame:create(fixtures.quad, SGRect(0, 0, 2, 2))
    local rect = frame:getRect()
    rect.size.width = 9
    expect_list(rectList(frame:getRect()), {0, 0, 2, 2}, "getRect gave a copy")
    expect_true(not rawequal(frame:getRect(), frame:getRect()), "a new value each call")
    local newRect = SGRect(1, 1, 3, 3)
    frame:setRect(newRect)
    newRect.origin.x = 0
    expect_list(rectList(frame:getRect()), {1, 1, 3, 3}, "setRect copied its argument")
    expect_list(rectList(frame:getRectInPixels()), {1, 1, 3, 3}, "pixels follow points")
    frame:setOffsetInPixels(sgp(2, -2))
    expect_list({frame:getOffset().x, frame:getOffset().y}, {2, -2}, "offset in points")
    frame:setRotated(true)
    expect_eq(frame:isRotated(), true, "rotated")
    expect_eq(tolua.type(frame:getTexture()), "SGTexture2D", "texture loaded for the file")

    local texture = SGSprite:create(fixtures.quad):getTexture()
    local full = SGSpriteFrame:createWithTexture(texture, SGRect(0, 0, 4, 4), false, sgp(1, 0),
                                                 SGSize(6, 4))
    expect_true(rawequal(full:getTexture(), texture), "the frame's own texture")
    expect_list({full:getOriginalSize().width, full:getOffsetInPixels().x}, {6, 1},
                "five-argument form")
    local sprite = SGSprite:createWithSpriteFrame(full)
    expect_true(sprite:isFrameDisplayed(full), "sprite shows the frame")
    local shown, again = sprite:displayFrame(), sprite:getDisplayFrame()
    expect_list(rectList(again:getRect()), rectList(shown:getRect()), "same frame rect")
    expect_true(rawequal(again:getTexture(), shown:getTexture()), "same frame texture")
    expect_true(sprite:isFrameDisplayed(again), "getDisplayFrame is the displayed frame")
end)

test("the frame cache: sheets, names, purge", function()
    frameCache():addSpriteFramesWithFile(fixtures.sheet)
    local red = frameCache():spriteFrameByName("red.png")
    expect_eq(tolua.type(red), "SGSpriteFrame", "frame from the sheet")
    expect_list(rectList(red:getRect()), {0, 0, 4, 4}, "red frame")
    expect_list(rectList(SGSprite:createWithSpriteFrameName("blue.png"):getTextureRect()),
                {4, 0, 4, 4}, "sprite from a frame name")
    local own = SGSpriteFrame:create(fixtures.quad, SGRect(0, 0, 1, 1))
    frameCache():addSpriteFrame(own, "own")
    expect_true(rawequal(frameCache():spriteFrameByName("own"), own), "addSpriteFrame")
    frameCache():removeSpriteFrameByName("own")
    expect_eq(frameCache():spriteFrameByName("own"), nil, "removed by name")

    local before = frameCache()
    SGSpriteFrameCache:purgeSharedSpriteFrameCache()
    expect_eq(error_of(function() before:spriteFrameByName("red.png") end),
              "invalid 'self' in function 'spriteFrameByName' (the SGSpriteFrameCache was freed)",
              "the purged cache is gone")
    expect_true(not rawequal(frameCache(), before), "a new cache")
    expect_eq(frameCache():spriteFrameByName("red.png"), nil, "names from before the purge")
    frameCache():addSpriteFramesWithFile(fixtures.sheet, TEST_TEMP_DIR .. "/sheet.png")
    expect_true(frameCache():spriteFrameByName("blue.png") ~= nil, "(sheet, texture file)")
end)

test("batch nodes: capacity 29 unless given; atlas indices", function()
    local texture = SGSprite:create(fixtures.quad):getTexture()
    local cases = {
        {SGSpriteBatchNode:create(fixtures.quad), 29, "create(file)"},
        {SGSpriteBatchNode:create(fixtures.quad, 5), 5, "create(file, capacity)"},
        {SGSpriteBatchNode:createWithTexture(texture), 29, "createWithTexture(tex)"},
        {SGSpriteBatchNode:createWithTexture(texture, 7.9), 7, "createWithTexture(tex, 7.9)"},
    }
    for _, case in ipairs(cases) do
        expect_eq(atlasCapacity(case[1]), case[2], case[3])
    end
    expect_eq(SGSpriteBatchNode:create(TEST_TEMP_DIR .. "/missing.png"), nil, "missing image")

    local batch = cases[1][1]
    expect_true(rawequal(batch:getTexture(), texture), "the cached texture")
    local first, second = SGSprite:createWithTexture(texture), SGSprite:createWithTexture(texture)
    batch:addChild(first)
    batch:addChild(second, 1)
    expect_list({first:getAtlasIndex(), second:getAtlasIndex()}, {0, 1}, "atlas indices")
    expect_eq(batch:atlasIndexForChild(second, 1), 1, "atlasIndexForChild")
    expect_eq(batch:highestAtlasIndexInChild(second), 1, "highestAtlasIndexInChild")
    batch:removeChildAtIndex(0, true)
    expect_eq(batch:getChildrenCount(), 1, "removeChildAtIndex")
    expect_eq(second:getAtlasIndex(), 0, "indices close up")
    local blend = batch:getBlendFunc()
    local source = blend.src
    blend.src = GL_ZERO
    expect_eq(batch:getBlendFunc().src, source, "getBlendFunc gave a copy")
    batch:setBlendFunc(blend)
    expect_eq(batch:getBlendFunc().src, GL_ZERO, "setBlendFunc")
end)

test("animations: creation forms, the live frame list, copies", function()
    local empty = SGAnimation:create()
    expect_eq(empty:getFrames():count(), 0, "create()")
    local texture = SGSprite:create(fixtures.quad):getTexture()
    local spriteFrames = SGArray:create()
    spriteFrames:addObject(SGSpriteFrame:createWithTexture(texture, SGRect(0, 0, 2, 2)))
    spriteFrames:addObject(SGSpriteFrame:createWithTexture(texture, SGRect(2, 0, 2, 2)))
    local fromSprites = SGAnimation:createWithSpriteFrames(spriteFrames)
    expect_list({fromSprites:getDelayPerUnit(), fromSprites:getLoops()}, {0, 1},
                "createWithSpriteFrames(frames): delay 0, one loop")
    local frames = fromSprites:getFrames()
    expect_eq(tolua.type(frames:objectAtIndex(0)), "SGAnimationFrame", "animation frames")
    expect_eq(frames:objectAtIndex(1):getDelayUnits(), 1, "one unit each")
    expect_true(rawequal(fromSprites:getFrames(), frames), "the animation's own array")
    fromSprites:addSpriteFrameWithTexture(texture, SGRect(0, 2, 2, 2))
    expect_eq(frames:count(), 3, "the array shows the added frame")
    expect_eq(fromSprites:getTotalDelayUnits(), 3, "total delay units")

    local paced = SGAnimation:create(frames, 0.5)
    expect_list({paced:getLoops(), paced:getDuration()}, {1, 1.5}, "create(frames, delay)")
    local looped = SGAnimation:create(frames, 0.5, 3)
    expect_eq(looped:getLoops(), 3, "create(frames, delay, loops)")
    looped:setLoops(-1)
    expect_eq(looped:getLoops(), 0, "unsigned loops saturate at 0")

    local copy = paced:copy()
    expect_eq(tolua.type(copy), "SGAnimation", "copy type")
    expect_eq(copy:retainCount(), 1, "the script's one reference")
    copy:setDelayPerUnit(2)
    expect_eq(paced:getDelayPerUnit(), 0.5, "the copy is separate")
    drawFrame()
    expect_eq(copy:getDelayPerUnit(), 2, "not autoreleased: alive after the frame")
    expect_eq(error_of(function() paced:getLoops() end),
              "invalid 'self' in function 'getLoops' (the SGAnimation was freed)",
              "the autoreleased original is gone after the frame")
    copy:release()
end)

test("the animation cache: names, files, dictionaries, sprites showing its frames", function()
    SGSpriteFrameCache:purgeSharedSpriteFrameCache()
    local cache = SGAnimationCache:sharedAnimationCache()
    cache:addAnimationsWithFile(fixtures.animations)
    local flash = cache:animationByName("flash")
    expect_eq(tolua.type(flash), "SGAnimation", "from the file, its sheet beside it")
    expect_list({flash:getFrames():count(), flash:getDelayPerUnit()}, {2, 0.25}, "flash")
    local sprite = SGSprite:createWithSpriteFrameName("red.png")
    sprite:setDisplayFrameWithAnimationName("flash", 1)
    expect_list(rectList(sprite:getTextureRect()), {4, 0, 4, 4}, "frame 1 of flash")
    sprite:setDisplayFrameWithAnimationName("missing", 0)
    expect_list(rectList(sprite:getTextureRect()), {4, 0, 4, 4}, "unknown name: unchanged")
    cache:removeAnimationByName("flash")
    expect_eq(cache:animationByName("flash"), nil, "removed")

    -- A dictionary has no file its sheet names could be relative to: they load as they stand.
    SGSpriteFrameCache:purgeSharedSpriteFrameCache()
    local dictionary = SGDictionary:createWithContentsOfFile(fixtures.animations)
    cache:addAnimationsWithDictionary(dictionary)
    expect_eq(cache:animationByName("flash"), nil, "a relative sheet name is not found")
    dictionary:objectForKey("properties"):setObject(
        SGArray:createWithObject(SGString:create(fixtures.sheet)), "spritesheets")
    cache:addAnimationsWithDictionary(dictionary)
    expect_eq(cache:animationByName("flash"):getFrames():count(), 2, "a full path is")
    local own = SGAnimation:create()
    cache:addAnimation(own, "own")
    expect_true(rawequal(cache:animationByName("own"), own), "addAnimation")

    SGAnimationCache:purgeSharedAnimationCache()
    expect_eq(error_of(function() cache:animationByName("own") end),
              "invalid 'self' in function 'animationByName' (the SGAnimationCache was freed)",
              "the purged cache is gone")
    expect_eq(SGAnimationCache:sharedAnimationCache():animationByName("own"), nil, "a new cache")
end)

test("methods on a sprite the engine destroyed raise the self error of the native name",
     function()
    local sprite = SGSprite:create()
    drawFrame()
    local cases = {
        {function() sprite:getDisplayFrame() end, "displayFrame"},
        {function() sprite:displayFrame() end, "displayFrame"},
        {function() sprite:setFlipY(true) end, "setFlipY"},
        {function() sprite:setPosition(1, 2) end, "setPosition"},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]),
                  "invalid 'self' in function '" .. case[2] .. "' (the SGSprite was freed)",
                  "case " .. i)
    end
end)
