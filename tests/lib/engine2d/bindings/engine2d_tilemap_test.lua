-- Tile maps and the parallax node through the Engine2d module: a TMX map read from text and
-- drawn, its finders, cell reads and edits, the records the reader fills, the TGA tile-map
-- atlas and the constants. The tileset image is the quadrant image of sprite_fixtures.lua
-- (2 × 2 tiles: gid 1 red, 2 green, 3 blue, 4 white).

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")

local function argumentError(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

-- 2 × 2 cells: red, green flipped horizontally / empty, white; a hidden second layer.
local mapText = [[
<map version="1.0" orientation="orthogonal" width="2" height="2" tilewidth="2" tileheight="2">
 <properties><property name="title" value="field"/></properties>
 <tileset firstgid="1" name="quad" tilewidth="2" tileheight="2">
  <image source="quad.png"/>
  <tile id="0"><properties><property name="kind" value="lava"/></properties></tile>
 </tileset>
 <layer name="ground" width="2" height="2">
  <properties><property name="depth" value="3"/></properties>
  <data encoding="base64">AQAAAAIAAIAAAAAABAAAAA==</data>
 </layer>
 <layer name="hidden" width="2" height="2" visible="0">
  <data encoding="base64">AQAAAAIAAIAAAAAABAAAAA==</data>
 </layer>
 <objectgroup name="things">
  <properties><property name="kind" value="doors"/></properties>
  <object name="door" type="exit" x="2" y="0" width="2" height="2"/>
 </objectgroup>
</map>]]

local function makeMap()
    return SGTMXTiledMap:createWithXML(mapText, TEST_TEMP_DIR)
end

test("a map read from text draws its visible layer, top row at the top", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()
    local map = makeMap()
    expect_eq(tolua.type(map), "SGTMXTiledMap", "type")
    map:setScale(8)
    scene:addChild(map)
    director:runWithScene(scene)
    drawFrame()
    expect_pixel(8, 24, fixtures.red, "cell (0, 0)")
    expect_pixel(24, 24, fixtures.green, "cell (1, 0)")
    expect_pixel(8, 8, {0, 0, 0, 255}, "empty cell (0, 1)")
    expect_pixel(24, 8, fixtures.white, "cell (1, 1)")
end)

test("finders give the map's parts, nil for names it does not have", function()
    expect_eq(SGTMXTiledMap:create(TEST_TEMP_DIR .. "/missing.tmx"), nil, "unreadable file")
    expect_eq(SGTMXTiledMap:createWithXML("<map>", ""), nil, "malformed text")
    local map = makeMap()
    expect_eq(map:layerNamed("hidden"), nil, "hidden layer")
    expect_eq(map:layerNamed("nothing"), nil, "unknown layer")
    expect_eq(map:objectGroupNamed("nothing"), nil, "unknown group")
    expect_eq(map:propertyNamed("nothing"), nil, "unknown property")
    expect_eq(map:propertyNamed("title"):getCString(), "field", "map property")
    expect_eq(map:propertiesForGID(1):objectForKey("kind"):getCString(), "lava", "tile property")
    expect_eq(map:getMapOrientation(), SGTMXOrientationOrtho, "orientation")
    expect_eq(map:getProperties():count(), 1, "map properties")

    local group = map:objectGroupNamed("things")
    expect_eq(tolua.type(group), "SGTMXObjectGroup", "group type")
    expect_eq(group:getGroupName(), "things", "group name")
    expect_eq(group:propertyNamed("kind"):getCString(), "doors", "group property")
    local door = group:objectNamed("door")
    expect_eq(door:objectForKey("type"):getCString(), "exit", "object entry")
    expect_eq(door:objectForKey("y"):getCString(), "2", "y counted up from the map bottom")
    expect_eq(group:objectNamed("window"), nil, "unknown object")
    expect_eq(group:getObjects():count(), 1, "objects")
    group:setPositionOffset(sgp(3, 4))
    expect_eq(group:getPositionOffset().y, 4, "offset")
    expect_eq(map:getObjectGroups():count(), 1, "groups")

    local first, second = map:getMapSize(), map:getMapSize()
    expect_true(first ~= second and first:equals(second), "two equal copies")
    first.width = 99
    expect_eq(map:getMapSize().width, 2, "a copy does not reach the map")
    expect_eq(map:getTileSize().height, 2, "tile size")
end)

test("layers read and edit cells; flags stay out of gids", function()
    local layer = makeMap():layerNamed("ground")
    expect_eq(tolua.type(layer), "SGTMXLayer", "layer type")
    expect_eq(layer:getLayerName(), "ground", "name")
    expect_eq(layer:propertyNamed("depth"):getCString(), "3", "layer property")
    expect_eq(layer:getProperties():count(), 1, "layer properties")
    expect_eq(layer:getLayerSize().width, 2, "layer size")
    expect_eq(layer:getMapTileSize().width, 2, "tile size")
    expect_eq(layer:getLayerOrientation(), SGTMXOrientationOrtho, "orientation")
    expect_eq(tolua.type(layer:getTileSet()), "SGTMXTilesetInfo", "tileset")
    expect_eq(layer:tileGIDAt(sgp(1, 0)), 2, "a flipped tile's gid without its flag")
    expect_eq(layer:tileGIDAt(sgp(5, 5)), 0, "outside the layer")
    local position = layer:positionAt(sgp(1, 0))
    expect_eq(position.x, 2, "position x")
    expect_eq(position.y, 2, "position y")

    local tile = layer:tileAt(sgp(0, 0))
    expect_eq(tolua.type(tile), "SGSprite", "tile sprite")
    expect_eq(layer:tileAt(sgp(0, 1)), nil, "no sprite for an empty cell")
    layer:setTileGID(3, sgp(0, 1))
    expect_eq(layer:tileGIDAt(sgp(0, 1)), 3, "filled cell")
    layer:setTileGID(-1, sgp(0, 1))
    expect_eq(layer:tileGIDAt(sgp(0, 1)), 0, "gid -1 saturates to 0 and clears the cell")
    layer:removeTileAt(sgp(0, 0))
    expect_eq(layer:tileGIDAt(sgp(0, 0)), 0, "removed")
    layer:releaseMap()
    expect_eq(layer:tileGIDAt(sgp(1, 1)), 0, "after releaseMap")
    layer:setTileGID(1, sgp(1, 1))
    expect_eq(error_of(function() layer:setTileGID(1, nil) end),
              argumentError("setTileGID", 3, "nil", "value"), "a nil cell")
    expect_eq(error_of(function() SGTMXLayer.getTileSet(nil) end),
              "invalid 'self' in function 'getTileSet'", "nil self")
end)

test("the reader's records come from text and from new", function()
    local info = SGTMXMapInfo:formatWithXML(mapText, TEST_TEMP_DIR)
    expect_eq(info:getLayers():count(), 2, "layers")
    expect_eq(info:getTilesets():count(), 1, "tilesets")
    expect_eq(info:getObjectGroups():count(), 1, "groups")
    expect_eq(info:getMapSize().width, 2, "map size")
    expect_eq(info:getOrientation(), SGTMXOrientationOrtho, "orientation")
    expect_eq(info:getParentElement(), TMXPropertyNone, "parent after the map")
    expect_eq(info:getLayerAttribs(), TMXLayerAttribNone + TMXLayerAttribBase64, "attributes")
    expect_eq(info:getStoringCharacters(), false, "storing")
    expect_eq(info:getProperties():count(), 1, "properties")
    expect_eq(info:getTileProperties():count(), 1, "tile properties")
    expect_eq(info:getTMXFileName(), "", "no file name for text")
    expect_eq(SGTMXMapInfo:formatWithXML("", ""), nil, "empty text")
    expect_eq(SGTMXMapInfo:formatWithTMXFile(TEST_TEMP_DIR .. "/missing.tmx"), nil, "no file")
    local tileset = info:getTilesets():objectAtIndex(0)
    local rect = tileset:rectForGID(4 + kSGTMXTileHorizontalFlag)
    expect_eq(rect.origin.x, 0, "no image size yet: no columns, a zero rect")

    local layerInfo = info:getLayers():objectAtIndex(1)
    expect_eq(layerInfo.m_sName, "hidden", "name")
    expect_eq(layerInfo.m_bVisible, false, "visible")
    local layer = SGTMXLayer:create(nil, layerInfo, info)
    expect_eq(layer:getLayerName(), "hidden", "a layer made from the records")
    expect_eq(layer:getTileSet(), nil, "without tileset")

    local fresh = SGTMXMapInfo:new_local()
    expect_eq(fresh:getLayers(), nil, "a new map info has no arrays")
    expect_eq(fresh:initWithXML(mapText, TEST_TEMP_DIR), true, "initWithXML")
    expect_eq(fresh:getLayers():count(), 2, "then reads")
    fresh:setCurrentString("abc")
    expect_eq(fresh:getCurrentString(), "abc", "current string")
    fresh:setTMXFileName("maps/a.tmx")
    expect_eq(fresh:getTMXFileName(), "maps/a.tmx", "file name")
    fresh:setTileProperties(nil)
    expect_eq(fresh:getTileProperties(), nil, "tile properties cleared")
    expect_eq(SGTMXMapInfo():parseXMLString(""), false, "parse of empty text")
    local made = SGTMXTilesetInfo:new()
    made:delete()
end)

test("a field read from a record dies with the record", function()
    local freed = "invalid 'self' in accessing variable 'x' (the SGPoint was freed)"
    local made = SGTMXLayerInfo:new()
    local offset = made.m_tOffset
    offset.x = 3
    expect_eq(made.m_tOffset.x, 3, "the view writes into the record")
    made:release()
    expect_true(tolua.isnull(offset), "a field of a released record")
    expect_eq(error_of(function() offset.x = 5 end), freed, "a write")

    -- A record of a map info the autorelease pool frees, its field kept for a later frame.
    local info = SGTMXMapInfo:formatWithXML(mapText, TEST_TEMP_DIR)
    local kept = {offset = info:getLayers():objectAtIndex(0).m_tOffset,
                  size = info:getLayers():objectAtIndex(1).m_tLayerSize}
    expect_eq(kept.size.width, 2, "the layer's size")
    drawFrame()
    drawFrame()
    expect_true(tolua.isnull(kept.offset), "the pool freed the record")
    expect_eq(error_of(function() kept.offset.x = 5 end), freed, "a write a frame later")
    expect_eq(error_of(function() return kept.size.width end),
              "invalid 'self' in accessing variable 'width' (the SGSize was freed)",
              "a read a frame later")
end)

test("layer info fields: sizes and points by reference, assignments copy", function()
    local info = SGTMXLayerInfo()
    expect_eq(info:getProperties():count(), 0, "empty properties")
    local size = info.m_tLayerSize
    size.width = 7
    expect_eq(info.m_tLayerSize.width, 7, "the field read is the object's own")
    local given = SGSize(3, 4)
    info.m_tLayerSize = given
    given.width = 9
    expect_eq(info.m_tLayerSize.width, 3, "assignment copies")
    info.m_sName = "named"
    expect_eq(info.m_sName, "named", "name")
    info.m_sName = nil
    expect_eq(info.m_sName, "", "nil name is empty")
    info.m_tOffset = sgp(1, 2)
    local ok = pcall(function() info.m_tOffset = nil end)
    expect_eq(ok, false, "nil offset refused")
    expect_eq(info.m_tOffset.y, 2, "offset unchanged")
    info.m_cOpacity = 300.7
    expect_eq(info.m_cOpacity, 44, "opacity keeps one byte")
    info.m_uMinGID = -5
    expect_eq(info.m_uMinGID, 0, "unsigned saturates")
    info.m_bOwnTiles = nil
    expect_eq(info.m_bOwnTiles, false, "nil flag is false")
    expect_eq(error_of(function() SGTMXLayerInfo:new(1) end),
              argumentError("new", 2, "number", "[no object]"), "new with an argument")
end)

test("constants", function()
    expect_eq(kSGFlipedAll, kSGTMXTileHorizontalFlag + kSGTMXTileVerticalFlag +
                            kSGTMXTileDiagonalFlag, "all flags")
    expect_eq(kSGFlippedMask + kSGFlipedAll, 4294967295, "mask and flags")
    expect_eq(TMXPropertyTile, 5, "property parents")
    expect_eq(TMXLayerAttribZlib, 8, "attributes")
    expect_eq(SGTMXOrientationIso, 2, "orientations")
end)

test("a parallax child sits at offset + ratio × the node's position", function()
    local node = SGParallaxNode:create()
    expect_eq(tolua.type(node), "SGParallaxNode", "type")
    node:setPosition(10, 20)
    local child = SGNode:create()
    node:addChild(child, 1, sgp(0.5, 2), sgp(1, 1))
    expect_eq(child:getPositionX(), 6, "x")
    expect_eq(child:getPositionY(), 41, "y")
    expect_eq(child:getZOrder(), 1, "z")
    expect_eq(error_of(function() node:addChild(child, 1, nil, sgp(0, 0)) end),
              argumentError("addChild", 4, "nil", "value"), "nil ratio")
end)

test("a TGA tile map draws the tile each cell's red picks", function()
    -- 2 × 1 cells, stored blue, green, red: tile 3 (white), then empty.
    local file = assert(io.open(TEST_TEMP_DIR .. "/map.tga", "wb"))
    file:write(string.char(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0,
                           0, 0, 3, 0, 0, 0))
    file:close()
    local atlas = SGTileMapAtlas:create(fixtures.quad, TEST_TEMP_DIR .. "/map.tga", 2, 2)
    expect_eq(tolua.type(atlas), "SGTileMapAtlas", "type")
    local tile = atlas:tileAt(sgp(0, 0))
    expect_eq(tile.r, 3, "red first")
    expect_eq(atlas:tileAt(sgp(5, 0)).r, 0, "outside")
    atlas:setTile(sgc3(1, 0, 0), sgp(0, 0))
    expect_eq(atlas:tileAt(sgp(0, 0)).r, 1, "changed")
    atlas:setTile(sgc3(1, 0, 0), sgp(1, 0))
    expect_eq(atlas:tileAt(sgp(1, 0)).r, 0, "empty cells stay empty")
    atlas:releaseMap()
    expect_eq(atlas:tileAt(sgp(0, 0)).r, 0, "released")
    expect_eq(SGTileMapAtlas:create(fixtures.quad, TEST_TEMP_DIR .. "/none.tga", 2, 2), nil,
              "missing map")
end)
