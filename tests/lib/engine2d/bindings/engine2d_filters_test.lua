-- Filtered sprites and the filter catalogue from a script: each class creates as itself with
-- each of its argument lists, the one-filter and chain sprites keep their filters as they
-- should, wrong arguments raise the named errors, and a filtered sprite draws through its
-- filter. drawFrame() and readPixel(x, y) come from the test fixture.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")

test("every filter creates as itself from each of its argument lists", function()
    local cases = {
        {"SGHBlurFilter", {}, {0.2}}, {"SGVBlurFilter", {}, {0.2}},
        {"SGGaussianHBlurFilter", {}, {0.2}}, {"SGGaussianVBlurFilter", {}, {0.2}},
        {"SGZoomBlurFilter", {}, {1, 0.5, 0.5}}, {"SGMotionBlurFilter", {}, {1, 30}},
        {"SGBrightnessFilter", {}, {0.2}}, {"SGContrastFilter", {}, {2}},
        {"SGDropShadowFilter", {}, {7}}, {"SGExposureFilter", {}, {1}},
        {"SGGammaFilter", {}, {2}}, {"SGGrayFilter", {}, {0.3, 0.59, 0.11}, {0.3, 0.59, 0.11, 1}},
        {"SGHazeFilter", {}, {0.2, 0}}, {"SGHueFilter", {}, {180}},
        {"SGMaskFilter", {}, {SGString:create(fixtures.quad)}},
        {"SGRGBFilter", {}, {0.5, 1, 2}}, {"SGSaturationFilter", {}, {0}},
        {"SGSharpenFilter", {}, {0.5, 2}, {0.5, 1, 1}},
    }
    for _, case in ipairs(cases) do
        local class = _G[case[1]]
        for i = 2, #case do
            local filter = class:create(unpack(case[i]))
            expect_eq(tolua.type(filter), case[1], case[1] .. " with " .. #case[i] .. " arguments")
        end
    end
    local mask = SGMaskFilter:createWithSpriteFrameName(SGString:create("frame"))
    expect_eq(tolua.type(mask), "SGMaskFilter", "a mask from a sprite frame")
    expect_eq(type(SGHueFilter:create().shaderName), "string", "a filter names its shader")
    expect_true(SGGaussianVBlurFilter.setParameter == SGBlurBaseFilter.setParameter,
                "the blurs take setParameter from their base")
    expect_true(SGHueFilter.setParameter ~= SGSingleFloatParamFilter.setParameter,
                "the hue filter registers its own")
end)

test("a one-filter sprite keeps one filter, a chain sprite its array", function()
    local hue, gray = SGHueFilter:create(90), SGGrayFilter:create()
    local one = SGFilteredSpriteWithOne:create(fixtures.quad)
    expect_eq(tolua.type(one), "SGFilteredSpriteWithOne", "one")
    one:setFilter(hue)
    expect_true(one:getFilter() == hue, "its filter")
    expect_true(one:getFilter(1) == hue, "its filter whatever the index")
    local pair = SGArray:create()
    pair:addObject(gray)
    pair:addObject(hue)
    one:setFilters(pair)
    expect_true(one:getFilter() == hue, "setFilters changes nothing")

    local chain = SGFilteredSpriteWithMulti:create(fixtures.quad, SGRectMake(0, 0, 2, 2))
    expect_eq(tolua.type(chain), "SGFilteredSpriteWithMulti", "chain")
    chain:setFilters(pair)
    expect_true(chain:getFilter() == gray, "the first by default")
    expect_true(chain:getFilter(1) == hue, "the second")
    expect_eq(chain:getFilter(2), nil, "past the end")
    chain:setFilter(SGRGBFilter:create())
    expect_eq(chain:getFilters():count(), 2, "setFilter changes nothing")
    chain:clearFilter()
    expect_eq(chain:getFilters(), nil, "cleared")

    local texture = SGTextureCache:sharedTextureCache():addImage(fixtures.quad)
    expect_eq(tolua.type(SGFilteredSpriteWithOne:createWithTexture(texture)),
              "SGFilteredSpriteWithOne", "from a texture")
    expect_eq(tolua.type(SGFilteredSpriteWithMulti:createWithTexture(texture,
                                                                     SGRectMake(0, 0, 2, 2))),
              "SGFilteredSpriteWithMulti", "from part of a texture")
    expect_eq(tolua.type(SGFilteredSpriteWithOne:create()), "SGFilteredSpriteWithOne", "empty")
    expect_eq(SGFilteredSpriteWithMulti:createWithSpriteFrame(nil), nil, "no frame")
end)

test("wrong arguments raise the errors that name the function", function()
    local hue = SGHueFilter:create()
    local cases = {
        {function() hue:setParameter("warm") end,
         argument_error("setParameter", 2, "string", "number")},
        {function() SGGrayFilter:create(1, 2) end,
         argument_error("create", 2, "number", "[no object]")},
        {function() SGSharpenFilter:create(1) end,
         argument_error("create", 2, "number", "[no object]")},
        {function() SGFilteredSpriteWithOne:create(fixtures.quad, nil) end,
         argument_error("create", 2, "string", "[no object]")},
        {function() SGMaskFilter:create("mask.png") end,
         argument_error("create", 2, "string", "[no object]")},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)

test("a filter nothing holds is freed with the frame", function()
    local loose = SGHueFilter:create()
    drawFrame()
    expect_eq(error_of(function() loose:setParameter(1) end),
              "invalid 'self' in function 'setParameter' (the SGHueFilter was freed)", "freed")
end)

test("a filtered sprite draws through its filter", function()
    local director = SGDirector:sharedDirector()
    local scene = SGScene:create()
    local sprite = SGFilteredSpriteWithOne:create(fixtures.quad)
    sprite:setFilter(SGRGBFilter:create(0, 1, 1))
    sprite:setAnchorPoint(sgp(0, 0))
    sprite:setScale(8)
    scene:addChild(sprite)
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
    drawFrame()
    drawFrame()
    expect_pixel(4, 28, {0, 0, 0, 255}, "red without its red")
    expect_pixel(28, 4, {0, 255, 255, 255}, "white without its red")
end)
