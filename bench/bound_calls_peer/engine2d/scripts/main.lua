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

local function timeGet(target)
    local sum = 0
    local start = clock()
    for i = 1, count do
        sum = sum + target:getPositionX()
    end
    return clock() - start, sum
end

local function timeSet(target)
    local start = clock()
    for i = 1, count do
        target:setPosition(i, 2)
    end
    return clock() - start
end

local cases = {
    {"getPositionX", function() return timeGet(node) end},
    {"setPosition", function() return timeSet(node) end},
    {"sprite_getPositionX", function() return timeGet(sprite) end},
    {"sprite_setPosition", function() return timeSet(sprite) end},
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
