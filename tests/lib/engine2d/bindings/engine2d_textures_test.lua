-- Textures, the texture cache and the camera through the Engine2d module: formats, copies,
-- the asynchronous load delivered in a later frame, and the camera's placeholders.

local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local function cache()
    return SGTextureCache:sharedTextureCache()
end

test("a texture reports its format, bits and sizes as copies", function()
    local texture = cache():addImage(fixtures.quad)
    expect_eq(tolua.type(texture), "SGTexture2D", "type")
    expect_eq(texture:getPixelFormat(), kSGTexture2DPixelFormat_RGBA8888, "format")
    expect_eq(texture:stringForFormat(), "RGBA8888", "format name")
    expect_eq(texture:bitsPerPixelForFormat(), 32, "own bits")
    local bits = {32, 32, 16, 8, 8, 16, 16, 16, 4, 2}
    for format = 0, 9 do
        expect_eq(texture:bitsPerPixelForFormat(format), bits[format + 1], "format " .. format)
    end
    expect_eq(texture:bitsPerPixelForFormat(12), 4294967295, "an unknown format")
    expect_eq(texture:getPixelsWide() .. "x" .. texture:getPixelsHigh(), "4x4", "pixels")
    local size = texture:getContentSize()
    expect_eq(tolua.type(size), "SGSize", "a collected copy")
    size.width = 99
    expect_eq(texture:getContentSizeInPixels().width, 4, "the texture keeps its size")
    expect_true(texture:getName() > 0, "GL name")
    expect_eq(texture:hasMipmaps(), false, "no mipmaps")
    expect_eq(texture:hasPremultipliedAlpha(), true, "premultiplied")
    local params = sgTexParams()
    expect_eq(params.minFilter + params.magFilter + params.wrapS + params.wrapT, 0, "zeroed")
    params.minFilter, params.magFilter, params.wrapS, params.wrapT = 9728, 9728, 33071, 33071
    texture:setTexParameters(params)
    expect_eq(error_of(function() params.minFilter = "linear" end),
              "invalid type in variable assignment.\n     value is 'string'; 'number' expected.\n",
              "a string field value")
    expect_eq(error_of(function() texture:bitsPerPixelForFormat("x") end),
              argument_error("bitsPerPixelForFormat", 2, "string", "[no object]"),
              "the form without arguments reports")
end)

test("the cache looks up, snapshots and drops textures", function()
    expect_eq(cache():textureForKey("missing.png"), nil, "missing key")
    expect_eq(cache():addImage("missing.png"), nil, "missing file")
    local texture = cache():addImage(fixtures.quad)
    expect_eq(cache():textureForKey(fixtures.quad), texture, "cached under its path")
    local snapshot = cache():snapshotTextures()
    expect_eq(tolua.type(snapshot), "SGDictionary", "snapshot type")
    expect_eq(snapshot:count(), 1, "one texture")
    local image = SGImage:new_local()
    expect_true(image:initWithImageFile(fixtures.quad), "image")
    local fromImage = cache():addUIImage(image, "made")
    expect_eq(cache():textureForKey("made"), fromImage, "cached under its key")
    expect_eq(cache():addUIImage(image, "made"), fromImage, "the cached one comes back")
    expect_error(function() fromImage:release() end,
                 "release: the script holds no reference to this SGTexture2D",
                 "a cached texture is the cache's")
    -- Without a key the texture is not cached and the caller owns its creation reference.
    local loose = cache():addUIImage(image, nil)
    expect_true(loose ~= nil, "a texture without a key")
    expect_eq(cache():textureForKey("made"), fromImage, "the loose one is not cached")
    loose:release()
    cache():removeTextureForKey("made")
    expect_eq(cache():textureForKey("made"), nil, "removed by key")
    cache():removeTexture(texture)
    expect_eq(cache():textureForKey(fixtures.quad), nil, "removed")
    SGTextureCache:reloadAllTextures()
    SGTextureCache:purgeSharedTextureCache()
    expect_eq(cache():snapshotTextures():count(), 0, "a new cache is empty")
end)

test("addImageAsync delivers in a later frame, at once when cached", function()
    local calls = {}
    local function loaded(event, texture)
        calls[#calls + 1] = {event, texture}
    end
    cache():addImageAsync(fixtures.quad, loaded)
    expect_eq(#calls, 0, "not before it returns")
    for _ = 1, 2000 do
        if #calls > 0 then
            break
        end
        sleepMilliseconds(1)
        drawFrame()
    end
    expect_eq(#calls, 1, "delivered")
    expect_eq(calls[1][1], "addImageAsync", "event name")
    expect_eq(tolua.type(calls[1][2]), "SGTexture2D", "texture type")
    expect_eq(cache():textureForKey(fixtures.quad), calls[1][2], "cached")
    cache():addImageAsync(fixtures.quad, loaded)
    expect_eq(#calls, 2, "a cached texture at once")
    expect_eq(calls[2][2], calls[1][2], "the same texture")
    expect_eq(error_of(function() cache():addImageAsync(fixtures.quad, nil) end),
              argument_error("addImageAsync", 3, "nil", "value"), "nil handler")
    expect_eq(error_of(function() cache():addImageAsync(fixtures.quad, 1) end),
              argument_error("addImageAsync", 3, "number", "[not function]"), "a number handler")
end)

test("the camera: defaults, placeholders and its own collector", function()
    expect_true(math.abs(SGCamera:getZEye() - 1.1920929e-07) < 1e-13, "eye distance")
    local camera = SGCamera:new()
    expect_eq(tolua.type(camera), "SGCamera", "type")
    local x, y, z = camera:getEyeXYZ(5, 5, 5)
    expect_eq(x .. "," .. y, "0,0", "eye x, y")
    expect_true(math.abs(z - 1.1920929e-07) < 1e-13, "eye z")
    camera:setCenterXYZ(1, 2, 3)
    expect_eq(table.concat({camera:getCenterXYZ(0, 0, 0)}, ","), "1,2,3", "centre")
    expect_eq(camera:isDirty(), true, "dirty after a change")
    camera:restore()
    expect_eq(table.concat({camera:getUpXYZ(0, 0, 0)}, ","), "0,1,0", "up after restore")
    expect_eq(error_of(function() camera:getUpXYZ(0, 0) end),
              argument_error("getUpXYZ", 4, "[no object]", "number"), "placeholders needed")
    camera:delete()
    expect_eq(error_of(function() camera:isDirty() end),
              "invalid 'self' in function 'isDirty' (the SGCamera was freed)", "deleted")
    expect_eq(tolua.type(SGCamera()), "SGCamera", "a collected camera")
    expect_eq(kTexture2DPixelFormat_RGBA4444, kSGTexture2DPixelFormat_RGBA4444, "short names")
end)
