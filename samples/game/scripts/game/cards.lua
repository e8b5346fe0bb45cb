-- The "cards" configuration table: a compact count, then per card its name, cost, power,
-- weight, whether it is rare and its text.
local cards = {}

function cards.load()
    local stream = FileOctetsStream("cards", 0)
    local deck = {}
    for i = 1, stream:uncompact_uint32() do
        deck[i] = {
            name = stream:unmarshal_string(),
            cost = stream:unmarshal_int16(),
            power = stream:unmarshal_int32(),
            weight = stream:unmarshal_float(),
            rare = stream:unmarshal_bool(),
            text = stream:unmarshal_string(),
        }
    end
    return deck
end

return cards
