-- Particle batch nodes, systems and presets through the Engine2d module: names, constants,
-- overload chains, error texts, nil conventions, and a script-built scene drawn headless into
-- the 128 × 128 surface. drawFrame(), readPixel(x, y), writePng(...) and
-- particleAtlasCapacity(node) come from the test fixture.

local expect_pixel = dofile(SCRIPT_DIR .. "/pixel_checks.lua")
local fixtures = dofile(SCRIPT_DIR .. "/sprite_fixtures.lua")
fixtures.write(TEST_TEMP_DIR)

local function texture()
    return SGTextureCache:sharedTextureCache():addImage(fixtures.quad)
end

-- A particle property list of the gravity mode with the given total, written as XML.
local function writeParticleFile(name, total)
    local path = TEST_TEMP_DIR .. "/" .. name
    local file = assert(io.open(path, "wb"))
    file:write('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>' ..
               "<key>maxParticles</key><string>" .. total .. "</string>" ..
               "<key>emitterType</key><string>0</string>" ..
               "<key>particleLifespan</key><string>2</string>" ..
               "<key>speed</key><string>40</string>" ..
               "<key>textureFileName</key><string>quad.png</string></dict></plist>")
    file:close()
    return path
end

test("constants and class tables", function()
    local constants = {
        kSGParticleDurationInfinity = -1, kSGParticleStartSizeEqualToEndSize = -1,
        kSGParticleStartRadiusEqualToEndRadius = -1, kParticleStartSizeEqualToEndSize = -1,
        kParticleDurationInfinity = -1, kSGParticleModeGravity = 0, kSGParticleModeRadius = 1,
        kSGPositionTypeFree = 0, kSGPositionTypeRelative = 1, kSGPositionTypeGrouped = 2,
    }
    for name, value in pairs(constants) do
        expect_eq(_G[name], value, name)
    end
    -- Functions live in the class metatables.
    local function own(class, name)
        return rawget(getmetatable(class), name)
    end
    expect_eq(own(SGParticleSystem, "create"), nil, "no create for the bare emitter")
    expect_eq(own(SGParticleSystem, "new"), nil, "no new for the bare emitter")
    expect_eq(type(own(SGParticleSystemQuad, "new")), "function", "the quad system has new")
    local presets = {"SGParticleFire", "SGParticleFireworks", "SGParticleSun", "SGParticleGalaxy",
                     "SGParticleFlower", "SGParticleMeteor", "SGParticleSpiral",
                     "SGParticleExplosion", "SGParticleSmoke", "SGParticleSnow", "SGParticleRain"}
    for _, name in ipairs(presets) do
        local class = _G[name]
        expect_eq(type(own(class, "create")), "function", name .. ".create")
        expect_eq(type(own(class, "createWithTotalParticles")), "function", name .. " total")
        expect_true(class.create ~= SGParticleSystemQuad.create, name .. " has its own create")
        expect_eq(own(class, "setEmissionRate"), nil, name .. " inherits the rest")
        expect_eq(class.setEmissionRate, SGParticleSystem.setEmissionRate, name .. " inherits")
        expect_eq(tolua.type(class:create()), name, name .. " pushed as itself")
    end
end)

test("overload chains and defaults", function()
    local plist = writeParticleFile("burst.plist", 30)
    expect_eq(SGParticleSystemQuad:create():getTotalParticles(), 150, "create()")
    local loaded = SGParticleSystemQuad:create(plist)
    expect_eq(loaded:getTotalParticles(), 30, "create(file)")
    expect_eq(loaded:getSpeed(), 40, "file speed")
    expect_eq(SGParticleSystemQuad:create(TEST_TEMP_DIR .. "/none.plist"), nil, "bad file: nil")
    expect_eq(SGParticleSystemQuad:createWithTotalParticles(7):getTotalParticles(), 7, "total")
    expect_eq(SGParticleFire:create():getTotalParticles(), 250, "fire")
    expect_eq(SGParticleFireworks:create():getTotalParticles(), 1500, "fireworks")
    expect_eq(SGParticleRain:create():getTotalParticles(), 1000, "rain")
    expect_eq(SGParticleSnow:createWithTotalParticles(20):getTotalParticles(), 20, "snow total")

    expect_eq(particleAtlasCapacity(SGParticleBatchNode:create(fixtures.quad)), 500,
              "batch from a file")
    expect_eq(particleAtlasCapacity(SGParticleBatchNode:createWithTexture(texture())), 500,
              "batch from a texture")
    expect_eq(particleAtlasCapacity(SGParticleBatchNode:createWithTexture(texture(), 12)), 12,
              "batch with a capacity")

    local dictionary = SGDictionary:create()
    dictionary:setObject(SGString:create("12"), "maxParticles")
    dictionary:setObject(SGString:create("1"), "emitterType")
    dictionary:setObject(SGString:create("30"), "maxRadius")
    dictionary:setObject(SGString:create("quad.png"), "textureFileName")
    local system = SGParticleSystemQuad:createWithTotalParticles(1)
    expect_eq(system:initWithDictionary(dictionary), true, "(dictionary)")
    expect_eq(system:getTexture(), nil, "no folder: quad.png is not found")
    expect_eq(system:getStartRadius(), 30, "radius block")
    expect_eq(system:initWithDictionary(dictionary, TEST_TEMP_DIR .. "/"), true,
              "(dictionary, folder)")
    expect_eq(system:getTexture(), texture(), "found in the folder")

    local unused = SGParticleSystemQuad:new()
    expect_eq(unused:getTotalParticles(), 0, "new: no init step")
    unused:delete()

    local bare = SGParticleSystemQuad()
    expect_eq(tolua.type(bare), "SGParticleSystemQuad", ".call makes a local system")
    expect_eq(bare:getTotalParticles(), 0, "no init step")
    expect_eq(SGParticleSystemQuad:new_local():isActive(), true, "new_local")
end)

test("properties pass numbers, constants and copies", function()
    local system = SGParticleSystemQuad:createWithTotalParticles(10)
    system:setEmitterMode(kSGParticleModeRadius)
    expect_eq(system:getEmitterMode(), 1, "radius mode")
    system:setPositionType(kSGPositionTypeGrouped)
    expect_eq(system:getPositionType(), 2, "grouped")
    system:setDuration(kSGParticleDurationInfinity)
    expect_eq(system:getDuration(), -1, "forever")

    local colour = system:getStartColor()
    colour.r = 0.25
    expect_eq(system:getStartColor().r, 0, "a copy: the system is unchanged")
    system:setStartColor(colour)
    expect_eq(system:getStartColor().r, 0.25, "set")
    system:setGravity(sgp(3, -4))
    expect_eq(system:getGravity().y, -4, "gravity")
    system:setSourcePosition(sgp(1, 2))
    expect_eq(system:getSourcePosition().x, 1, "source")
    system:setBlendAdditive(true)
    expect_eq(system:isBlendAdditive(), true, "additive")
    expect_eq(system:getBlendFunc().dst, 1, "additive blend")
    system:setOpacityModifyRGB(true)
    expect_eq(system:getOpacityModifyRGB(), true, "opacity modifies RGB")

    system:setEmissionRate(0)
    expect_eq(system:addParticle(), true, "room for one")
    expect_eq(system:getParticleCount(), 1, "one live")
    system:setTotalParticles(1)
    expect_eq(system:isFull(), true, "full")
    expect_eq(system:addParticle(), false, "no room")
    system:stopSystem()
    expect_eq(system:isActive(), false, "stopped")
    system:resetSystem()
    expect_eq(system:isActive(), true, "reset")
    system:updateWithNoTime()
    expect_eq(system:getParticleCount(), 0, "reset kills the living")
    system:updateQuadWithParticle(nil, sgp(0, 0))
end)

test("failed checks and wrong selves raise the texts of the Lua name", function()
    local system = SGParticleSystemQuad:create()
    local cases = {
        {function() SGParticleFire:create("fire.plist") end, "error in function 'create'"},
        {function() SGParticleSystemQuad:createWithTotalParticles("many") end,
         "error in function 'createWithTotalParticles'"},
        {function() SGParticleSystem.setEmissionRate(nil, 3) end,
         "invalid 'self' in function 'setEmissionRate'"},
        {function() system:setGravity(nil) end, "error in function 'setGravity'"},
        {function() system:setStartColor(nil) end, "error in function 'setStartColor'"},
        {function() system:setBlendFunc(nil) end, "error in function 'setBlendFunc'"},
        {function() system:initTexCoordsWithRect(nil) end,
         "error in function 'initTexCoordsWithRect'"},
        {function() system:updateQuadWithParticle(nil, nil) end,
         "error in function 'updateQuadWithParticle'"},
        {function() SGParticleSystemQuad.new(5) end, "error in function 'new'"},
        {function() SGParticleBatchNode:createWithTexture(texture(), "big") end,
         "error in function 'createWithTexture'"},
    }
    for i, case in ipairs(cases) do
        expect_error(case[1], case[2], "case " .. i)
    end
    -- Engine objects take nil as null.
    system:setTexture(nil)
    system:setBatchNode(nil)
    system:setDisplayFrame(nil)
    system:setTextureWithRect(nil, SGRect(0, 0, 1, 1))
    expect_eq(system:getBatchNode(), nil, "no batch node")
end)

test("a batch node holds systems of its texture and draws them", function()
    local director = SGDirector:sharedDirector()
    director:setProjection(kSGDirectorProjection2D)
    local scene = SGScene:create()
    local batch = SGParticleBatchNode:createWithTexture(texture(), 4)
    scene:addChild(batch)

    local function steady(x, y)
        local system = SGParticleSystemQuad:createWithTotalParticles(3)
        system:setTexture(texture())
        system:setLife(10)
        system:setStartSize(8)
        system:setEndSize(kSGParticleStartSizeEqualToEndSize)
        system:setStartColor(sgc4f(1, 1, 1, 1))
        system:setEndColor(sgc4f(1, 1, 1, 1))
        system:setTextureWithRect(texture(), SGRect(2, 2, 2, 2)) -- the white quadrant
        system:setPosition(x, y)
        return system
    end
    local first, second = steady(32, 32), steady(96, 32)
    batch:addChild(first)
    batch:addChild(second)
    expect_eq(first:getBatchNode(), batch, "batched")
    expect_eq(second:getAtlasIndex(), 3, "after the first range")
    expect_eq(particleAtlasCapacity(batch), 6, "grown to fit")
    expect_eq(batch:getTexture(), texture(), "texture")
    local blend = batch:getBlendFunc()
    blend.src = 770
    expect_eq(batch:getBlendFunc().src, 1, "a copy of the blend function")
    batch:disableParticle(99)

    -- An explosion that removes itself once its particles are gone.
    local burst = SGParticleExplosion:createWithTotalParticles(10)
    burst:setLife(0.05)
    burst:setLifeVar(0)
    burst:setAutoRemoveOnFinish(true)
    scene:addChild(burst)

    director:runWithScene(scene)
    first:addParticle()
    second:addParticle()
    for _ = 1, 12 do
        drawFrame()
    end
    expect_pixel(32, 32, fixtures.white, "first system")
    expect_pixel(96, 32, fixtures.white, "second system")
    expect_pixel(64, 32, {0, 0, 0, 255}, "between them")
    expect_eq(scene:getChildrenCount(), 1, "the burst removed itself")
end)
