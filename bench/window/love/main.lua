-- The window benchmark's cases for LÖVE, the same as game_client's: WINDOW_BENCH_CASE
-- "particles" (20 additive emitters of 1,000 particles) or "labels" (200 texts changed every
-- frame). After a second of warm-up it counts frames for WINDOW_BENCH_SECONDS (default 5),
-- prints "fps <rate>" and quits.
local case = os.getenv("WINDOW_BENCH_CASE") or "particles"
local seconds = tonumber(os.getenv("WINDOW_BENCH_SECONDS") or "5")
local warmUpSeconds = 1

local systems = {}
local texts = {}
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
        for i = 1, 200 do
            texts[i] = love.graphics.newText(font, "0:00")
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
    love.graphics.setBlendMode("add")
    for _, system in ipairs(systems) do
        love.graphics.draw(system)
    end
    love.graphics.setBlendMode("alpha")
    for i, text in ipairs(texts) do
        local x = 96 * ((i - 1) % 10) + 10
        local y = 640 - 32 * math.floor((i - 1) / 10) - 28
        love.graphics.draw(text, x, y)
    end
end
