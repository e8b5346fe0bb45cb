-- The card table: a felt-green background, the deck with a sparkle, a character waving beside
-- it, the hand dealt from the deck with each card's name below it, and touch, with music under
-- it. Touching a card of the hand picks it (it rises, glows, clicks, throws a burst of sparks
-- and plays a star effect); touching it again puts it back. A picked card's dialog, read from
-- a UI file (the two buttons at the top right that deal again or quit are built with the gui
-- module), shows its name and text until it is closed or the card is put back.
--
-- Everything is laid out on a 960 x 640 board scaled to fit the window and centred in it;
-- the hand sits on y = 200 with its cards 140 apart around x = 480, the deck at (140, 360)
-- with the spark on its top right corner, the names on y = 80 and the two buttons centred on
-- (830, 580) and (830, 520), the dialog over the top middle. Card pictures come from the
-- sheets artmaker draws.
local table_gui = require("game.table_gui")
local table_scene = {}

local kBoardWidth, kBoardHeight = 960, 640
local kCardWidth, kCardHeight = 100, 140
local kHandY, kHandSpacing, kLift = 200, 140, 36
local kDeckX, kDeckY = 140, 360
local kNameY, kFont = 80, "DejaVu Sans"
local kMenuX, kDealY, kQuitY = 830, 580, 520
local kLoginY, kPlayerY = 460, 410
-- Seconds: a pick's rise.
local kLiftTime = 0.1
-- The hand's deal, a timeline node file from the timeline writer: one card sprite per place
-- (tags and action tags 1 to 3) on the deck, each sliding to its place in the row, turning
-- upright and fading in, a few frames after the one before; all three are dealt by frame 20.
local kDealFile = "animations/deal_hand.json"
-- A new table moves in from the right over the old one while its hand is dealt.
local kNewTableTime = 0.3

-- The sheets artmaker draws into the bundle's res/images/.
local kCardSheet, kCardTexture = "images/cards.plist", "images/cards.png"
local kSparkAnimations = "images/spark_animations.plist"
-- The character beside the table: its parts' sheet from artmaker, its armature (bones and the
-- looping movement "wave") from the armature writer, its hips at (150, 120).
local kCharacterTexture, kCharacterSheet = "images/character.png", "images/character.plist"
local kCharacterArmature = "armatures/character.json"
local kCharacterX, kCharacterY = 150, 120
-- The sounds soundmaker writes into the bundle's res/sounds/.
local kPickSound, kTableMusic = "sounds/card_pick.wav", "sounds/table_music.ogg"
-- The effect a picked card plays, from the bundle's res/effects/.
local kCardEffect = "effects/card_play.xml"

local function sprite(frame_name)
    return SGSprite:createWithSpriteFrameName(frame_name)
end

-- Cost as blue pips across the top band, power as smaller red pips across the bottom one,
-- centred on the card.
local function add_pips(card, count, y, size, colour)
    local step = math.min(size + 3, (kCardWidth - 16) / math.max(count, 1))
    local left = (kCardWidth - step * (count - 1)) / 2
    for i = 0, count - 1 do
        local pip = sprite("pip.png")
        pip:setScale(size / 14)
        pip:setColor(colour)
        pip:setPosition(left + i * step, y)
        card:addChild(pip, 2)
    end
end

-- The face of the card on a sprite of "card_front.png"; a new one without face.
local function card_face(card, face)
    face = face or sprite("card_front.png")
    local emblem = sprite("emblem_" .. card.index .. ".png")
    emblem:setPosition(kCardWidth / 2, kCardHeight / 2)
    face:addChild(emblem, 1)
    add_pips(face, card.cost, kCardHeight - 16, 12, sgc3(40, 90, 200))
    add_pips(face, card.power, 14, 7, sgc3(200, 40, 40))
    return face
end

local function card_back()
    return sprite("card_back.png")
end

local function glow()
    return sprite("card_glow.png")
end

-- The spark animation, played over and over for as long as the sprite lives.
local function add_spark(board, x, y)
    local animation = SGAnimationCache:sharedAnimationCache():animationByName("spark")
    local spark = sprite("spark_0.png")
    spark:setPosition(x, y)
    board:addChild(spark, 3)
    spark:runAction(SGRepeatForever:create(SGAnimate:create(animation)))
end

-- The character waving beside the table for as long as the table is shown.
local function add_character(board)
    SGArmatureDataManager:sharedArmatureDataManager():addArmatureFileInfo(
        kCharacterTexture, kCharacterSheet, kCharacterArmature)
    local character = SGArmature:create("character")
    if not character then
        print("sample: no character")
        return
    end
    character:setPosition(kCharacterX, kCharacterY)
    board:addChild(character, 2)
    character:getAnimation():play("wave")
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

local function add_deck(board, cards)
    for i = 2, 0, -1 do
        local back = card_back()
        back:setPosition(kDeckX + i * 4, kDeckY + i * 4)
        cards:addChild(back)
    end
    add_spark(board, kDeckX + kCardWidth / 2, kDeckY + kCardHeight / 2)
end

-- The hand's cards on the board, left to right, each dealt from the deck to its place by its
-- own copy of the deal's timeline, which animates only the card carrying its action tag; each
-- entry keeps its card node, its glow and whether it is picked.
local function add_hand(cards, hand)
    local slots = {}
    local dealt = NodeReader:getInstance():createNode(kDealFile)
    for i, card in ipairs(hand) do
        local x = kBoardWidth / 2 + (i - (#hand + 1) / 2) * kHandSpacing
        local halo = glow()
        halo:setPosition(x, kHandY + kLift)
        halo:setVisible(false)
        cards:addChild(halo, 1)
        local node = dealt:getChildByTag(i)
        node:retain()
        node:removeFromParentAndCleanup(true)
        card_face(card, node)
        cards:addChild(node, 2)
        node:release()
        local deal = ActionTimelineCache:getInstance():createAction(kDealFile)
        node:runAction(deal)
        deal:gotoFrameAndPlay(0, false)
        slots[i] = {node = node, halo = halo, x = x, picked = false, card = card}
    end
    return slots
end

local function add_names(board, hand, slots)
    for i, card in ipairs(hand) do
        local name = SGLabelTTF:create(card.name, kFont, 20)
        name:setPosition(slots[i].x, kNameY)
        board:addChild(name, 2)
    end
end

-- A "Log in" button logs in through the channel and the kit server and shows the player's id
-- below it. The kit needs its settings (kit_server writes them); without them it does not start
-- and the button brings no answer.
local function add_login(view, board)
    if __NetIOGetLoginType() ~= 3 then
        return
    end
    local player = SGLabelTTF:create("", kFont, 20)
    player:setPosition(kMenuX, kPlayerY)
    board:addChild(player, 3)
    __NetIOSetLoginCallBack(function(code, text)
        if code == 0 then
            player:setString("player " .. (string.match(text, '"userid":"([^"]*)"') or "?"))
            print("sample: logged in")
        else
            player:setString("")
        end
    end)
    table_gui.add_button(view, "Log in", kMenuX, kLoginY, function()
        __NetIOGameLogin()
    end)
end

local function add_buttons(view, board, deal_again)
    table_gui.add_button(view, "Deal again", kMenuX, kDealY, function()
        print("sample: dealing again")
        table_scene.show(deal_again(), deal_again)
    end)
    table_gui.add_button(view, "Quit", kMenuX, kQuitY, function()
        print("sample: quit")
        SGDirector:sharedDirector():endToLua()
    end)
    add_login(view, board)
end

-- A short burst of golden sparks from the point, gone once its sparks have faded.
local function add_pick_burst(board, x, y)
    local burst = SGParticleExplosion:createWithTotalParticles(40)
    burst:setPosition(x, y)
    burst:setSpeed(120)
    burst:setSpeedVar(40)
    burst:setLife(0.5)
    burst:setLifeVar(0.2)
    burst:setStartSize(12)
    burst:setStartSizeVar(4)
    burst:setStartColor(sgc4f(1, 0.85, 0.3, 1))
    burst:setStartColorVar(sgc4f(0, 0.1, 0.1, 0))
    burst:setEndColor(sgc4f(1, 0.5, 0.1, 0))
    burst:setEndColorVar(sgc4f(0, 0, 0, 0))
    burst:setAutoRemoveOnFinish(true)
    board:addChild(burst, 4)
end

-- A golden star that swells, turns and fades over the point, then leaves the board.
local function play_card_effect(board, x, y)
    local effect = qengine.createEffect()
    if not effect:init(kCardEffect) then
        return
    end
    effect:setPos(x, y)
    effect:addTo(board, 5)
    effect:addPlayEventListener(function(kind)
        if kind == 0 then
            effect:release()
        end
    end)
    effect:play()
end

-- A picked card rises to its glow, slowing as it arrives, and its dialog opens; put back, it
-- sinks to its place and the dialog closes. Either move takes over from wherever the card
-- is, a deal or a move that has not ended.
local function toggle(board, view, slot)
    slot.picked = not slot.picked
    local y = kHandY + (slot.picked and kLift or 0)
    slot.node:stopAllActions()
    -- A card picked while it is dealt stands upright and opaque at once.
    slot.node:setRotation(0)
    slot.node:setOpacity(255)
    slot.node:runAction(SGEaseSineOut:create(SGMoveTo:create(kLiftTime, sgp(slot.x, y))))
    slot.halo:setVisible(slot.picked)
    if slot.picked then
        SimpleAudioEngine:sharedEngine():playEffect(kPickSound)
        add_pick_burst(board, slot.x, kHandY + kLift + kCardHeight / 2)
        play_card_effect(board, slot.x, kHandY + kLift + kCardHeight / 2)
        table_gui.show_card(view, slot.card)
    else
        table_gui.close_card(view)
    end
    print("sample: card at " .. slot.x .. (slot.picked and " picked" or " put back"))
end

-- A layer over the whole window takes the touches and hands a began touch to the card under
-- it, topmost first. It lets every touch on to the widgets.
local function add_touch_layer(scene, board, view, slots)
    local layer = SGLayer:create()
    layer:setTouchEnabled(true)
    layer:setTouchSwallowEnabled(false)
    layer:addNodeEventListener(NODE_TOUCH_EVENT, function(event)
        if event.name ~= "began" then
            return true
        end
        local point = board:convertToNodeSpace(sgp(event.x, event.y))
        for i = #slots, 1, -1 do
            if slots[i].node:boundingBox():containsPoint(point) then
                toggle(board, view, slots[i])
                return true
            end
        end
        return false
    end)
    scene:addChild(layer, 2)
end

-- Builds the table for the hand (cards of the table with their 1-based index in it) and runs
-- it as the director's scene; deal_again gives the next hand.
function table_scene.show(hand, deal_again)
    local director = SGDirector:sharedDirector()
    local size = director:getWinSize()
    local scene = SGScene:create()
    add_background(scene, size)
    local board = add_board(scene, size)
    SGSpriteFrameCache:sharedSpriteFrameCache():addSpriteFramesWithFile(kCardSheet)
    SGAnimationCache:sharedAnimationCache():addAnimationsWithFile(kSparkAnimations)
    -- Every card picture comes from one sheet, so the cards draw as one batch.
    local cards = SGSpriteBatchNode:create(kCardTexture)
    board:addChild(cards)
    add_deck(board, cards)
    add_character(board)
    local slots = add_hand(cards, hand)
    add_names(board, hand, slots)
    local view = table_gui.attach(scene, board, size)
    add_buttons(view, board, deal_again)
    add_touch_layer(scene, board, view, slots)
    local audio = SimpleAudioEngine:sharedEngine()
    audio:preloadEffect(kPickSound)
    audio:playBackgroundMusic(kTableMusic, true)
    if director:getRunningScene() then
        director:replaceScene(SGTransitionMoveInR:create(kNewTableTime, scene))
    else
        director:runWithScene(scene)
    end
    print("sample: table shown with " .. #hand .. " cards")
end

return table_scene
