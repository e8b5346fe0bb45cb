-- The window benchmark's cases for game_client, picked by WINDOW_BENCH_CASE: "particles"
-- (20 additive emitters of 1,000 particles), "labels" (system-font labels whose texts change
-- every frame, 200 by default) or "sprites" (small sprites, one node each, moved from Lua every
-- frame, 10,000 by default). WINDOW_BENCH_COUNT sets the number of labels or sprites. After a
-- second of warm-up it counts frames for WINDOW_BENCH_SECONDS (default 5), prints
-- "fps <rate>" and ends.
local case = os.getenv("WINDOW_BENCH_CASE") or "particles"
local seconds = tonumber(os.getenv("WINDOW_BENCH_SECONDS") or "5")
local count = tonumber(os.getenv("WINDOW_BENCH_COUNT") or "")
local warmUpSeconds = 1

local director = SGDirector:sharedDirector()
local size = director:getWinSize()
local scene = SGScene:create()

local labels = {}
local bunnies = {}
-- The same pseudo-random sequence as the LÖVE case, so both move the same sprites.
local seed = 12345
local function random()
    seed = (seed * 1664525 + 1013904223) % 4294967296
    return math.floor(seed / 256) / 16777216
end
if case == "particles" then
    for i = 0, 19 do
        local system = SGParticleGalaxy:createWithTotalParticles(1000)
        system:setLife(2)
        system:setLifeVar(0)
        system:setEmissionRate(500)
        system:setStartSize(16)
        system:setStartSizeVar(8)
        system:setBlendAdditive(true)
        system:setPosition(sgp(96 + 192 * (i % 5), 80 + 160 * math.floor(i / 5)))
        scene:addChild(system)
    end
elseif case == "labels" then
    -- Rows of ten fill the window at 200; each further 200 wrap to the top, shifted a little
    -- so that every label shows, the shift starting again every 1,000 so that all stay in the
    -- window. The LÖVE case places its texts alike.
    for i = 0, (count or 200) - 1 do
        local label = SGLabelTTF:create("0:00", "DejaVu Sans", 18)
        local layer = math.floor(i / 200) % 5
        local row = math.floor(i / 10) % 20
        label:setPosition(sgp(48 + 96 * (i % 10) + 19 * layer, 16 + 32 * row + 6 * layer))
        scene:addChild(label)
        labels[#labels + 1] = label
    end
elseif case == "sprites" then
    for i = 1, count or 10000 do
        local bunny = {sprite = SGSprite:create("bunny.png"), x = random() * size.width,
                       y = random() * size.height, vx = random() * 10, vy = random() * 10 - 5}
        bunny.sprite:setPosition(bunny.x, bunny.y)
        scene:addChild(bunny.sprite)
        bunnies[i] = bunny
    end
else
    error("unknown WINDOW_BENCH_CASE " .. case)
end

local function moveBunnies()
    for _, bunny in ipairs(bunnies) do
        bunny.x = bunny.x + bunny.vx
        bunny.y = bunny.y - bunny.vy
        bunny.vy = bunny.vy + 0.5
        if bunny.x > size.width or bunny.x < 0 then
            bunny.vx = -bunny.vx
            bunny.x = math.max(0, math.min(size.width, bunny.x))
        end
        if bunny.y < 0 then
            bunny.vy = -0.85 * bunny.vy
            bunny.y = 0
            if random() > 0.5 then
                bunny.vy = bunny.vy - random() * 6
            end
        end
        bunny.sprite:setPosition(bunny.x, bunny.y)
    end
end

local elapsed = 0
local frames = 0
local frame = 0
director:getScheduler():scheduleScriptFunc(function(dt)
    frame = frame + 1
    moveBunnies()
    for i, label in ipairs(labels) do
        label:setString(string.format("%d:%02d", math.floor(frame / 60) + i, frame % 60))
    end
    elapsed = elapsed + dt
    if elapsed < warmUpSeconds then
        return
    end
    frames = frames + 1
    if elapsed >= warmUpSeconds + seconds then
        print(string.format("fps %.1f", frames / (elapsed - warmUpSeconds)))
        director:endToLua()
    end
end, 0, false)

director:runWithScene(scene)
