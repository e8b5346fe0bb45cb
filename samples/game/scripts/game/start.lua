-- Reads the card table and deals a hand with the seeded generator, so every start of one
-- version deals the same hand; dealing again goes on with the same generator.
local cards = require("game.cards")
local start = {}

-- The dealt hand: cards of the table, each with its 1-based index in it.
function start.run(version)
    local deck = cards.load()
    print("sample: " .. #deck .. " cards; " .. (CQHelperFunc:getFileData("text/greeting.txt") or ""))
    random_seed(version)
    return start.deal()
end

-- Three more cards from the whole deck.
function start.deal()
    local deck = cards.load()
    local hand, names = {}, {}
    for i = 1, 3 do
        local index = random_int_with_limit(#deck) + 1
        local card = deck[index]
        card.index = index
        hand[i] = card
        names[i] = string.format("%s (cost %d, power %d)", card.name, card.cost, card.power)
    end
    print("sample: dealt " .. table.concat(names, ", "))
    return hand
end

return start
