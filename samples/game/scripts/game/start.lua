-- Reads the card table and deals a hand with the seeded generator, so every start of one
-- version deals the same hand.
local cards = require("game.cards")
local start = {}

function start.run(version)
    local deck = cards.load()
    print("sample: " .. #deck .. " cards; " .. (CQHelperFunc:getFileData("text/greeting.txt") or ""))
    random_seed(version)
    local hand = {}
    for i = 1, 3 do
        local card = deck[random_int_with_limit(#deck) + 1]
        hand[i] = string.format("%s (cost %d, power %d)", card.name, card.cost, card.power)
    end
    print("sample: dealt " .. table.concat(hand, ", "))
end

return start
