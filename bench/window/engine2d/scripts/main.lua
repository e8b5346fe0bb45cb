-- The window benchmark's cases for game_client, picked by WINDOW_BENCH_CASE: "particles"
-- (20 additive emitters of 1,000 particles) or "labels" (200 system-font labels whose texts
-- change every frame). After a second of warm-up it counts frames for WINDOW_BENCH_SECONDS
-- (default 5), prints "fps <rate>" and ends.
local case = os.getenv("WINDOW_BENCH_CASE") or "particles"
local seconds = tonumber(os.getenv("WINDOW_BENCH_SECONDS") or "5")
local warmUpSeconds = 1

local director = SGDirector:sharedDirector()
local size = director:getWinSize()
local scene = SGScene:create()

local labels = {}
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
    for i = 0, 199 do
        local label = SGLabelTTF:create("0:00", "DejaVu Sans", 18)
        label:setPosition(sgp(48 + 96 * (i % 10), 16 + 32 * math.floor(i / 10)))
        scene:addChild(label)
        labels[#labels + 1] = label
    end
else
    error("unknown WINDOW_BENCH_CASE " .. case)
end

local elapsed = 0
local frames = 0
local frame = 0
director:getScheduler():scheduleScriptFunc(function(dt)
    frame = frame + 1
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
