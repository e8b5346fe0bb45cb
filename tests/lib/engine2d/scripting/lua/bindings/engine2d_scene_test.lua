-- A scene of nodes and colour layers built by a script, drawn by the director headless into a
-- 128 × 128 surface; drawFrame() and readPixel(x, y) come from the test fixture.

local function expect_pixel(x, y, expected, what)
    local actual = {readPixel(x, y)}
    for i = 1, 4 do
        if math.abs(actual[i] - expected[i]) > 3 then
            error(string.format("%s: pixel (%d, %d) is {%s}, expected {%s}", what, x, y,
                                table.concat(actual, ", "), table.concat(expected, ", ")), 2)
        end
    end
end

test("a scene built by a script draws through the director", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()
    local board = SGNode:create()
    board:addChild(SGLayerColor:create(sgc4(255, 0, 0, 255), 64, 128))
    local right = SGLayerColor:create(sgc4(0, 0, 255, 255), 64, 128)
    right:setPosition(64, 0)
    board:addChild(right, 1, 7)
    scene:addChild(board)
    local veil = SGLayerColor:create(sgc4(255, 255, 255, 128), 32, 32)
    veil:setPosition(sgp(48, 48))
    scene:addChild(veil, 2)
    director:runWithScene(scene)
    drawFrame()
    expect_pixel(10, 10, {255, 0, 0, 255}, "left layer")
    expect_pixel(120, 10, {0, 0, 255, 255}, "right layer")
    expect_pixel(52, 60, {255, 128, 128, 191}, "veil over red (alpha blends too)")
    expect_pixel(76, 60, {128, 128, 255, 191}, "veil over blue")

    board:getChildByTag(7):setVisible(false)
    veil:setColor(sgc3(0, 255, 0))
    veil:setOpacity(255)
    board:setPosition(-32, 0)
    drawFrame()
    expect_pixel(10, 10, {255, 0, 0, 255}, "moved board")
    expect_pixel(40, 10, {0, 0, 0, 255}, "red ends at 32 after the move")
    expect_pixel(120, 10, {0, 0, 0, 255}, "hidden layer")
    expect_pixel(60, 60, {0, 255, 0, 255}, "opaque green veil")
end)
