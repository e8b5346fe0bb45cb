-- The node entries that hold engine objects (shader program, camera), the two-number forms of
-- setAnchorPoint and setContentSize, and the atlas node with its own colour entries.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

test("sprites inherit the node's shader program; a node's camera comes on first use", function()
    local node, sprite = SGNode:create(), SGSprite:create(fixtures.quad)
    expect_eq(node:getShaderProgram(), nil, "a plain node draws with none")
    local program = sprite:getShaderProgram()
    expect_eq(tolua.type(program), "SGGLProgram", "the sprite's program")
    node:setShaderProgram(program)
    expect_eq(node:getShaderProgram(), program, "set on a node")
    sprite:setShaderProgram(nil)
    expect_eq(sprite:getShaderProgram(), nil, "cleared")
    local camera = node:getCamera()
    expect_eq(tolua.type(camera), "SGCamera", "camera")
    expect_eq(node:getCamera(), camera, "the same camera after")
end)

test("anchor point and content size take two numbers or a value", function()
    local node = SGNode:create()
    node:setAnchorPoint(0.25, 0.75)
    local anchor = node:getAnchorPoint()
    expect_eq(anchor.x .. "," .. anchor.y, "0.25,0.75", "two numbers")
    node:setAnchorPoint(sgp(1, 0))
    expect_eq(node:getAnchorPoint().x, 1, "a point")
    node:setContentSize(30, 40)
    local size = node:getContentSize()
    expect_eq(size.width .. "x" .. size.height, "30x40", "two numbers")
    node:setContentSize(SGSize(5, 6))
    expect_eq(node:getContentSize().height, 6, "a size")
    expect_eq(error_of(function() node:setAnchorPoint("x") end),
              argument_error("setAnchorPoint", 2, "string", "const SGPoint"), "neither form")
    -- The number forms report a nil self under the engine's names too, from any node class.
    local view = SGTableView:new()
    view:delete()
    expect_eq(error_of(function() view:setAnchorPoint(0.5, 1) end),
              "invalid 'self' in function 'setAnchorPoint' (the SGTableView was freed)",
              "anchor point numbers")
    expect_eq(error_of(function() SGNode.setContentSize(nil, 1, 2) end),
              "invalid 'self' in function 'setContentSize'", "content size numbers")
end)

test("the atlas node draws tiles and answers its own colour entries", function()
    local atlas = SGAtlasNode:create(fixtures.quad, 2, 2, 4)
    expect_eq(tolua.type(atlas), "SGAtlasNode", "type")
    expect_eq(atlas:getQuadsToDraw(), 4, "quads")
    expect_eq(tolua.type(atlas:getTextureAtlas()), "SGTextureAtlas", "its texture atlas")
    expect_eq(tolua.type(atlas:getTexture()), "SGTexture2D", "its texture")
    expect_eq(tolua.type(atlas:getBlendFunc()), "sgBlendFunc", "blend function")
    atlas:setColor(sgc3(10, 20, 30))
    local colour = atlas:getColor()
    expect_eq(tolua.type(colour), "sgColor3B", "a collected copy")
    colour.r = 0
    expect_eq(atlas:getColor().r, 10, "the atlas keeps its colour")
    atlas:setOpacity(300)
    expect_eq(atlas:getOpacity(), 44, "opacity keeps the low byte")
    expect_eq(error_of(function() atlas:setColor(SGNode:create():getColor()) end),
              argument_error("setColor", 2, "const sgColor3B", "sgColor3B"),
              "the plain colour type only")
    expect_eq(SGAtlasNode:create("missing.png", 2, 2, 1), nil, "a missing tile file")
    local bare = SGAtlasNode()
    expect_eq(bare:getTexture(), nil, "a bare node has no texture")
    expect_eq(bare:initWithTexture(atlas:getTexture(), 2, 2, 1), true, "initialised")
    bare:delete()
end)
