-- Shapes, the draw node, clipping, streaks, progress timers and render textures through the
-- Engine2d module: overload chains, error texts, nil conventions, and one script-built scene
-- drawn headless into the 128 × 128 surface. drawFrame() and readPixel(x, y) come from the
-- test fixture.

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")

local RED = {255, 0, 0, 255}
local GREEN = {0, 255, 0, 255}
local BLACK = {0, 0, 0, 255}

local function argumentError(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

test("overload chains pick the form the arguments fit", function()
    expect_eq(SGCircleShape:create(5):isFill(), false, "circle (radius)")
    expect_eq(SGCircleShape:create(5, true):isFill(), true, "circle (radius, fill)")
    expect_eq(SGClippingNode:create():getStencil(), nil, "clipping ()")
    expect_eq(SGClippingNode:create(nil):getStencil(), nil, "clipping (nil stencil)")
    local stencil = SGDrawNode:create()
    expect_eq(tolua.type(SGClippingNode:create(stencil):getStencil()), "SGDrawNode",
              "the stencil under its own type")
    local region = SGClippingRegionNode:create(SGRect(1, 2, 30, 40))
    expect_eq(region:getContentSize().width, 30, "region sets the content size")
    expect_eq(SGClippingRegionNode:create():getClippingRegion().size.width, 0, "region ()")
    expect_eq(tolua.type(SGMotionStreak:create(1, -1, 10, sgc3(255, 0, 0), nil)),
              "SGMotionStreak", "streak with a nil texture")
    expect_eq(SGRenderTexture:create(8, 8):getSprite():getContentSize().width, 8, "rt (w, h)")
    expect_eq(tolua.type(SGRenderTexture:create(8, 8, kSGTexture2DPixelFormat_RGBA8888)),
              "SGRenderTexture", "rt (w, h, format)")
    expect_eq(tolua.type(SGRenderTexture:create(8, 8, kSGTexture2DPixelFormat_RGBA8888, 0x88F0)),
              "SGRenderTexture", "rt (w, h, format, depth)")
    expect_eq(kSGProgressTimerTypeRadial, 0, "radial constant")
    expect_eq(kSGProgressTimerTypeBar, 1, "bar constant")
end)

test("failed chains and wrong selves raise the texts of the Lua name", function()
    local cases = {
        {function() SGCircleShape:create("x") end, argumentError("create", 2, "string", "number")},
        {function() SGRenderTexture:create("x") end, "error in function 'create'"},
        {function() SGDrawNode:create():drawDot(nil, 1, sgc4f(1, 0, 0, 1)) end,
         "error in function 'drawDot'"},
        {function() SGDrawNode.drawDot(nil, sgp(0, 0), 1, sgc4f(1, 0, 0, 1)) end,
         "invalid 'self' in function 'drawDot'"},
        {function() SGRenderTexture:create(8, 8):beginWithClear(1) end,
         "error in function 'beginWithClear'"},
        {function() SGRenderTexture:create(8, 8):saveToFile() end,
         "error in function 'saveToFile'"},
        {function() SGRenderTexture.endToLua() end, argumentError("endToLua", 1, "[no object]",
                                                                  "SGRenderTexture")},
        {function() SGDrawNode.drawPolygon() end, argumentError("drawPolygon", 1, "[no object]",
                                                                "SGDrawNode")},
        {function() SGDrawNode.drawPolygon(nil, sgp(0, 0), 1, sgc4f(1, 0, 0, 1), 1,
                                           sgc4f(1, 0, 0, 1)) end,
         "invalid 'self' in function 'drawPolygon'"},
    }
    for i, case in ipairs(cases) do
        expect_error(case[1], case[2], "case " .. i)
    end
end)

test("accessors store and return their fields", function()
    local rect = SGRectShape:create(SGSize(10, 20))
    rect:setLineColor(sgc4f(0.5, 0, 0, 1))
    rect:setLineWidth(3)
    rect:setLineStipple(0x0F0F)
    rect:setLineStippleEnabled(true)
    expect_eq(rect:getLineColor().r, 0.5, "line colour")
    expect_eq(rect:getLineWidth(), 3, "line width")
    expect_eq(rect:getLineStipple(), 0x0F0F, "stipple")
    expect_eq(rect:isLineStippleEnabled(), true, "stipple enabled")
    expect_eq(rect:getSize().height, 20, "size")

    local timer = SGProgressTimer:create(nil)
    expect_eq(timer:getSprite(), nil, "a timer without sprite")
    timer:setType(kSGProgressTimerTypeBar)
    timer:setPercentage(150)
    expect_eq(timer:getType(), kSGProgressTimerTypeBar, "type")
    expect_eq(timer:getPercentage(), 100, "clamped percentage")
    timer:setMidpoint(sgp(2, -1))
    expect_eq(timer:getMidpoint().x, 1, "clamped midpoint")

    local texture = SGRenderTexture:create(8, 8)
    texture:setClearStencil(2.7)
    expect_eq(texture:getClearStencil(), 2, "stencil truncated")
    texture:setAutoDraw(true)
    expect_eq(texture:isAutoDraw(), true, "auto draw")
end)

test("drawPolygon refuses vertices it cannot read three points from", function()
    local node = SGDrawNode:create()
    local red = sgc4f(1, 0, 0, 1)
    local triangle = {sgp(0, 0), sgp(10, 0), sgp(0, 10)}
    local array = SGPointArray:create(2)
    array:add(sgp(0, 0))
    array:add(sgp(10, 0))
    local cases = {
        {sgp(1, 1), 4, "bad argument #1 to 'drawPolygon' (vertices are a SGPoint, not a table "
                       .. "of SGPoint or an SGPointArray)"},
        {nil, 3, "bad argument #1 to 'drawPolygon' (vertices are a nil, not a table of "
                 .. "SGPoint or an SGPointArray)"},
        {{sgp(0, 0), sgp(1, 1)}, 2,
         "bad argument #2 to 'drawPolygon' (count 2 is below the 3 points a polygon needs)"},
        {triangle, 4, "bad argument #2 to 'drawPolygon' (count 4 is more than the 3 points of "
                      .. "the table)"},
        {array, 3, "bad argument #2 to 'drawPolygon' (count 3 is more than the 2 points of "
                   .. "the SGPointArray)"},
        {{sgp(0, 0), 5, sgp(0, 10)}, 3,
         "bad argument #1 to 'drawPolygon' (point [2] of the table is a number, not an SGPoint)"},
        {{sgp(0, 0), SGSize(1, 1), sgp(0, 10)}, 3,
         "bad argument #1 to 'drawPolygon' (point [2] of the table is a SGSize, not an SGPoint)"},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(function() node:drawPolygon(case[1], case[2], red, 0, red) end),
                  case[3], "case " .. i)
    end
    expect_true(error_of(function() SGDrawNode.drawPolygon(node, triangle, 1, red, 0, red) end)
                :find("bad argument #3 to 'drawPolygon'", 1, true),
                "a dot call counts self")
end)

test("a script-built scene of every drawn node draws", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()

    -- Bottom left: a draw node's dot inside a stencil that keeps only x < 32.
    local dots = SGDrawNode:create()
    dots:drawDot(sgp(24, 24), 16, sgc4f(1, 0, 0, 1))
    local stencil = SGDrawNode:create()
    stencil:drawSegment(sgp(0, 0), sgp(0, 64), 32, sgc4f(1, 1, 1, 1))
    local clip = SGClippingNode:create(stencil)
    clip:addChild(dots)
    scene:addChild(clip)

    -- Bottom right: a filled rectangle shape clipped to a region.
    local rect = SGRectShape:create(SGSize(60, 60))
    rect:setFill(true)
    rect:setLineColor(sgc4f(0, 1, 0, 1))
    rect:setPosition(96, 32)
    local region = SGClippingRegionNode:create(SGRect(64, 0, 32, 64))
    region:addChild(rect)
    scene:addChild(region)

    -- Top left: a render texture cleared red, shown by its sprite.
    local texture = SGRenderTexture:create(32, 32)
    texture:beginWithClear(1, 0, 0, 1)
    texture:endToLua()
    texture:setPosition(32, 96)
    scene:addChild(texture)
    local image = texture:newSGImage()
    expect_eq(tolua.type(image), "SGImage", "read back")
    image:release()
    expect_eq(texture:saveToFile(TEST_TEMP_DIR .. "/shot.png"), true, "saved")

    -- Between the top row's nodes: a triangle from a table of points, the first three of
    -- four; below the top row: a square from an SGPointArray, with a green border.
    local polygons = SGDrawNode:create()
    polygons:drawPolygon({sgp(52, 82), sgp(76, 82), sgp(64, 108), sgp(0, 0)}, 3,
                         sgc4f(1, 0, 0, 1), 0, sgc4f(0, 0, 0, 0))
    local square = SGPointArray:create(4)
    for _, corner in ipairs({{4, 66}, {44, 66}, {44, 78}, {4, 78}}) do
        square:add(sgp(corner[1], corner[2]))
    end
    polygons:drawPolygon(square, 4, sgc4f(1, 0, 0, 1), 2, sgc4f(0, 1, 0, 1))
    scene:addChild(polygons)

    -- Top right: a half bar of the render texture's sprite, and a streak.
    local timer = SGProgressTimer:create(SGSprite:createWithTexture(texture:getSprite():getTexture()))
    timer:setType(kSGProgressTimerTypeBar)
    timer:setMidpoint(sgp(0, 0.5))
    timer:setBarChangeRate(sgp(1, 0))
    timer:setPercentage(50)
    timer:setPosition(96, 96)
    scene:addChild(timer)
    local streak = SGMotionStreak:create(1, -1, 6, sgc3(255, 255, 255),
                                         texture:getSprite():getTexture())
    scene:addChild(streak)

    director:runWithScene(scene)
    for frame = 0, 10 do
        streak:setPosition(70 + 5 * frame, 120)
        drawFrame()
    end

    expect_pixel(24, 24, RED, "dot inside the stencil")
    expect_pixel(36, 24, BLACK, "dot outside the stencil")
    expect_pixel(80, 32, GREEN, "rectangle inside the region")
    expect_pixel(110, 32, BLACK, "rectangle outside the region")
    expect_pixel(32, 96, RED, "render texture")
    expect_pixel(88, 96, RED, "bar's shown half")
    expect_pixel(64, 90, RED, "polygon from a table")
    expect_pixel(56, 100, BLACK, "outside its edge")
    expect_pixel(48, 72, BLACK, "the table's fourth point is not drawn")
    expect_pixel(24, 72, RED, "polygon from an SGPointArray")
    expect_pixel(24, 66, GREEN, "its border")
    expect_pixel(104, 96, BLACK, "bar's hidden half")
    local trail = {readPixel(90, 120)}
    expect_true(trail[1] > 100, "streak trail")

    -- The reverse direction is stored; what is drawn changes only with the next percentage.
    timer:setReverseDirection(true)
    expect_eq(timer:isReverseDirection(), true, "reverse stored")
    drawFrame()
    expect_pixel(88, 96, RED, "the bar as it was")
    timer:setReverseProgress(true)
    drawFrame()
    expect_pixel(88, 96, RED, "the flag it has already keeps the geometry")
    timer:setReverseProgress(false)
    drawFrame()
    expect_pixel(88, 96, BLACK, "a changed flag drops it until the next update")
    timer:setPercentage(40)
    drawFrame()
    expect_pixel(80, 96, RED, "rebuilt")
end)
