-- The window benchmark's cases for LÖVE, the same as game_client's: WINDOW_BENCH_CASE
-- "particles" (20 additive emitters of 1,000 particles), "labels" (texts changed every frame,
-- 200 by default) or "sprites" (small images moved every frame, 10,000 by default).
-- WINDOW_BENCH_COUNT sets the number of texts or images. After a second of warm-up it counts
-- frames for WINDOW_BENCH_SECONDS (default 5), prints "fps <rate>" and quits.
local case = os.getenv("WINDOW_BENCH_CASE") or "particles"
local seconds = tonumber(os.getenv("WINDOW_BENCH_SECONDS") or "5")
local count = tonumber(os.getenv("WINDOW_BENCH_COUNT") or "")
local warmUpSeconds = 1

local systems = {}
local texts = {}
local bunnies = {}
local bunnyImage
-- The same pseudo-random sequence as game_client's case, so both move the same sprites.
local seed = 12345
local function random()
    seed = (seed * 1664525 + 1013904223) % 4294967296
    return math.floor(seed / 256) / 16777216
end
local startTime
local frames = 0
local frame = 0

-- A soft white dot, as the engine's default particle texture.
local function dotImage()
    local data = love.image.newImageData(32, 32)
    data:mapPixel(function(x, y)
        local d = math.sqrt((x - 15.5) ^ 2 + (y - 15.5) ^ 2) / 16
        local a = math.max(0, 1 - d)
        return 1, 1, 1, a
    end)
    return love.graphics.newImage(data)
end

function love.load()
    if case == "particles" then
        local image = dotImage()
        for i = 0, 19 do
            local system = love.graphics.newParticleSystem(image, 1000)
            system:setParticleLifetime(2, 2)
            system:setEmissionRate(500)
            system:setSpeed(50, 70)
            system:setSpread(2 * math.pi)
            system:setSizes(0.5)
            system:setSizeVariation(0.5)
            system:setColors(0.12, 0.25, 0.76, 1, 0, 0, 0, 1)
            system:setPosition(96 + 192 * (i % 5), 560 - 160 * math.floor(i / 5))
            system:start()
            systems[#systems + 1] = system
        end
    elseif case == "labels" then
        local font = love.graphics.newFont(18)
        for i = 1, count or 200 do
            texts[i] = love.graphics.newText(font, "0:00")
        end
    elseif case == "sprites" then
        bunnyImage = love.graphics.newImage("bunny.png")
        for i = 1, count or 10000 do
            bunnies[i] = {x = random() * 960, y = random() * 640, vx = random() * 10,
                          vy = random() * 10 - 5}
        end
    else
        error("unknown WINDOW_BENCH_CASE " .. case)
    end
    startTime = love.timer.getTime()
end

function love.update(dt)
    frame = frame + 1
    for _, system in ipairs(systems) do
        system:update(dt)
    end
    for _, bunny in ipairs(bunnies) do
        bunny.x = bunny.x + bunny.vx
        bunny.y = bunny.y - bunny.vy
        bunny.vy = bunny.vy + 0.5
        if bunny.x > 960 or bunny.x < 0 then
            bunny.vx = -bunny.vx
            bunny.x = math.max(0, math.min(960, bunny.x))
        end
        if bunny.y < 0 then
            bunny.vy = -0.85 * bunny.vy
            bunny.y = 0
            if random() > 0.5 then
                bunny.vy = bunny.vy - random() * 6
            end
        end
    end
    for i, text in ipairs(texts) do
        text:set(string.format("%d:%02d", math.floor(frame / 60) + i, frame % 60))
    end
    local elapsed = love.timer.getTime() - startTime
    if elapsed < warmUpSeconds then
        return
    end
    frames = frames + 1
    if elapsed >= warmUpSeconds + seconds then
        print(string.format("fps %.1f", frames / (elapsed - warmUpSeconds)))
        io.stdout:flush()
        love.event.quit()
    end
end

function love.draw()
    for _, bunny in ipairs(bunnies) do
        love.graphics.draw(bunnyImage, bunny.x, 640 - bunny.y, 0, 1, 1, 13, 13)
    end
    love.graphics.setBlendMode("add")
    for _, system in ipairs(systems) do
        love.graphics.draw(system)
    end
    love.graphics.setBlendMode("alpha")
    -- Placed as game_client's labels: rows of ten, each further 200 wrapped to the top, the
    -- shift starting again every 1,000.
    for i, text in ipairs(texts) do
        local layer = math.floor((i - 1) / 200) % 5
        local row = math.floor((i - 1) / 10) % 20
        local x = 96 * ((i - 1) % 10) + 10 + 19 * layer
        local y = 640 - 32 * row - 28 - 6 * layer
        love.graphics.draw(text, x, y)
    end
end
