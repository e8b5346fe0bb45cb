-- Bound calls timed from a script, the game_client side of measure_bound_calls.sh: an SGNode's
-- own getPositionX and setPosition(x, y), then the same methods on an SGSprite, where they are
-- found in its base class. Each loop makes BOUND_CALLS_COUNT calls (default 5,000,000), three
-- rounds, and each case prints its fastest round as "<case> <ns per call>". Loops are timed by
-- the wall clock, as on the LÖVE side: process CPU time would count the other threads too.
local clock = require("socket").gettime
local count = tonumber(os.getenv("BOUND_CALLS_COUNT") or "5000000")
local rounds = 3

local node = SGNode:create()
local sprite = SGSprite:create()

-- Each case has a loop of its own, so that the trace compiler sees one class at each call site,
-- as on the LÖVE side.
local function timeNodeGet()
    local sum = 0
    local start = clock()
    for i = 1, count do
        sum = sum + node:getPositionX()
    end
    return clock() - start, sum
end

local function timeNodeSet()
    local start = clock()
    for i = 1, count do
        node:setPosition(i, 2)
    end
    return clock() - start
end

local function timeSpriteGet()
    local sum = 0
    local start = clock()
    for i = 1, count do
        sum = sum + sprite:getPositionX()
    end
    return clock() - start, sum
end

local function timeSpriteSet()
    local start = clock()
    for i = 1, count do
        sprite:setPosition(i, 2)
    end
    return clock() - start
end

local cases = {
    {"getPositionX", timeNodeGet},
    {"setPosition", timeNodeSet},
    {"sprite_getPositionX", timeSpriteGet},
    {"sprite_setPosition", timeSpriteSet},
}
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
SGDirector:sharedDirector():endToLua()
