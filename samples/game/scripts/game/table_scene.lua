-- The card table: a felt-green background, the deck, the dealt hand and touch. Touching a
-- card of the hand picks it (it rises and glows); touching it again puts it back.
--
-- Everything is laid out on a 960 x 640 board scaled to fit the window and centred in it;
-- the hand sits on y = 200 with its cards 140 apart around x = 480, the deck at (140, 360).
local table_scene = {}

local kBoardWidth, kBoardHeight = 960, 640
local kCardWidth, kCardHeight = 100, 140
local kHandY, kHandSpacing, kLift = 200, 140, 36
local kDeckX, kDeckY = 140, 360

-- One colour per card of the sample table, in its order.
local kCardColours = {
    sgc3(232, 96, 32), sgc3(40, 110, 200), sgc3(120, 118, 112), sgc3(140, 80, 200),
    sgc3(230, 170, 30),
}

local function colour_rect(colour, opacity, x, y, width, height)
    local layer = SGLayerColor:create(sgc4(colour.r, colour.g, colour.b, opacity), width, height)
    layer:setPosition(x, y)
    return layer
end

-- A node of the card's size, anchored at its centre, so its bounding box is the card.
local function card_node()
    local node = SGNode:create()
    node:setContentSize(SGSize(kCardWidth, kCardHeight))
    node:setAnchorPoint(sgp(0.5, 0.5))
    return node
end

-- Cost as pips across the top band, power as smaller pips across the bottom one.
local function add_pips(card, count, y, size, colour)
    local step = math.min(size + 3, (kCardWidth - 16) / math.max(count, 1))
    local left = (kCardWidth - step * (count - 1) - size) / 2
    for i = 0, count - 1 do
        card:addChild(colour_rect(colour, 255, left + i * step, y, size, size), 2)
    end
end

local function card_face(card)
    local node = card_node()
    node:addChild(colour_rect(sgc3(40, 36, 48), 255, 0, 0, kCardWidth, kCardHeight))
    node:addChild(colour_rect(sgc3(250, 246, 235), 255, 3, 3, kCardWidth - 6, kCardHeight - 6))
    node:addChild(colour_rect(kCardColours[card.index] or sgc3(200, 200, 200), 255,
                              10, 28, kCardWidth - 20, 84), 1)
    add_pips(node, card.cost, kCardHeight - 22, 12, sgc3(40, 90, 200))
    add_pips(node, card.power, 10, 7, sgc3(200, 40, 40))
    return node
end

local function card_back()
    local node = card_node()
    node:addChild(colour_rect(sgc3(40, 36, 48), 255, 0, 0, kCardWidth, kCardHeight))
    node:addChild(colour_rect(sgc3(140, 28, 40), 255, 3, 3, kCardWidth - 6, kCardHeight - 6))
    return node
end

local function glow()
    local node = card_node()
    node:addChild(colour_rect(sgc3(255, 230, 90), 160, -10, -10, kCardWidth + 20,
                              kCardHeight + 20))
    return node
end

local function add_background(scene, size)
    local felt = SGLayerGradient:create(sgc4(10, 46, 28, 255), sgc4(24, 110, 60, 255))
    felt:changeWidthAndHeight(size.width, size.height)
    scene:addChild(felt)
end

-- The board node, scaled to fit the window and centred.
local function add_board(scene, size)
    local scale = math.min(size.width / kBoardWidth, size.height / kBoardHeight)
    local board = SGNode:create()
    board:setScale(scale)
    board:setPosition((size.width - kBoardWidth * scale) / 2,
                      (size.height - kBoardHeight * scale) / 2)
    scene:addChild(board, 1)
    return board
end

local function add_deck(board)
    for i = 2, 0, -1 do
        local back = card_back()
        back:setPosition(kDeckX + i * 4, kDeckY + i * 4)
        board:addChild(back)
    end
end

-- The hand's cards on the board, left to right; each entry keeps its card node, its glow
-- and whether it is picked.
local function add_hand(board, hand)
    local slots = {}
    for i, card in ipairs(hand) do
        local x = kBoardWidth / 2 + (i - (#hand + 1) / 2) * kHandSpacing
        local halo = glow()
        halo:setPosition(x, kHandY + kLift)
        halo:setVisible(false)
        board:addChild(halo, 1)
        local node = card_face(card)
        node:setPosition(x, kHandY)
        board:addChild(node, 2)
        slots[i] = {node = node, halo = halo, x = x, picked = false}
    end
    return slots
end

local function toggle(slot)
    slot.picked = not slot.picked
    slot.node:setPosition(slot.x, kHandY + (slot.picked and kLift or 0))
    slot.halo:setVisible(slot.picked)
    print("sample: card at " .. slot.x .. (slot.picked and " picked" or " put back"))
end

-- A layer over the whole window takes the touches and hands a began touch to the card under
-- it, topmost first.
local function add_touch_layer(scene, board, slots)
    local layer = SGLayer:create()
    layer:setTouchEnabled(true)
    layer:addNodeEventListener(NODE_TOUCH_EVENT, function(event)
        if event.name ~= "began" then
            return true
        end
        local point = board:convertToNodeSpace(sgp(event.x, event.y))
        for i = #slots, 1, -1 do
            if slots[i].node:boundingBox():containsPoint(point) then
                toggle(slots[i])
                return true
            end
        end
        return false
    end)
    scene:addChild(layer, 2)
end

-- Builds the table for the hand (cards of the table with their 1-based index in it) and runs
-- it as the director's scene.
function table_scene.show(hand)
    local director = SGDirector:sharedDirector()
    local size = director:getWinSize()
    local scene = SGScene:create()
    add_background(scene, size)
    local board = add_board(scene, size)
    add_deck(board)
    add_touch_layer(scene, board, add_hand(board, hand))
    if director:getRunningScene() then
        director:replaceScene(scene)
    else
        director:runWithScene(scene)
    end
    print("sample: table shown with " .. #hand .. " cards")
end

return table_scene
