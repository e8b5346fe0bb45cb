-- The LÖVE side of measure_bound_calls.sh: a physics body's getX and setPosition(x, y), the
-- peer's nearest bound calls to an SGNode's getPositionX and setPosition. Same loops, counts,
-- rounds and clock (wall time) as the game_client side; prints "<case> <ns per call>" per case.
function love.load()
    local clock = love.timer.getTime
    local count = tonumber(os.getenv("BOUND_CALLS_COUNT") or "5000000")
    local rounds = 3
    local world = love.physics.newWorld(0, 0)
    local body = love.physics.newBody(world, 10, 20, "dynamic")

    local function timeGet()
        local sum = 0
        local start = clock()
        for i = 1, count do
            sum = sum + body:getX()
        end
        return clock() - start, sum
    end

    local function timeSet()
        local start = clock()
        for i = 1, count do
            body:setPosition(i, 2)
        end
        return clock() - start
    end

    local cases = {{"getPositionX", timeGet}, {"setPosition", timeSet}}
    local best = {}
    for _ = 1, rounds do
        for _, case in ipairs(cases) do
            local seconds = case[2]()
            best[case[1]] = math.min(best[case[1]] or math.huge, seconds)
        end
    end
    for _, case in ipairs(cases) do
        print(string.format("%s %.2f", case[1], best[case[1]] / count * 1e9))
    end
    love.event.quit()
end
