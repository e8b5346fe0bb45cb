-- The card table's own widgets: its buttons, built with the gui module over the board, and a
-- dialog that shows a card's name and text with a button that closes it, read from a UI file
-- with the engine's UI widgets. Widgets are placed in board coordinates (y up, the board
-- scaled and centred in the window); the gui module's are converted here to its widget tree's
-- window units (y down from the top).
local table_gui = {}

local kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local kButtonWidth, kButtonHeight, kButtonFontSize = 180, 40, 28
local kButtonColour = {16, 70, 40}
-- The dialog's UI file, written by uiwriter into the bundle's res/ui/: a 360 x 160 panel with
-- the labels "title", "text" and "numbers", the touchable panel "close", and the action
-- "open" that slides the panel up into place. Its bottom-left corner goes to (300, 450).
local kDialogFile, kDialogFileName = "ui/card_dialog.json", "card_dialog.json"
local kDialogX, kDialogY = 300, 450

local is_initialised = false

-- The board's scale and its origin in the window, and the window's height.
local function placement(board, size)
    return {scale = board:getScale(), x = board:getPositionX(), y = board:getPositionY(),
            height = size.height}
end

-- Places a widget over the board rectangle whose bottom-left corner is (x, y).
local function place(widget, at, x, y, width, height)
    widget:setPosition(at.x + x * at.scale, at.height - at.y - (y + height) * at.scale, false)
    widget:setSize(width * at.scale, height * at.scale, false)
end


local function set_text_style(image, size, at)
    image:setFontSize(math.floor(size * at.scale), false)
    image:setColor2(1, 1, 1)
end

local function text_image(text, size, at)
    local image = gui.createTextImage()
    set_text_style(image, size, at)
    image:setText(text)
    return image
end

-- A button of white text on a dark plate; handler runs when it is released over it.
local function button(text, colour, at, handler)
    local widget = gui.createTextButton()
    local skin = gui.createSkin()
    skin:setStateImage(gui.createColorImage(), gui.SKIN_STATE_BUTTON_NORMAL)
    skin:setStateImage(gui.createColorImage(), gui.SKIN_STATE_BUTTON_DOWN)
    widget:setSkin(skin)
    widget:setColor(colour[1], colour[2], colour[3])
    widget:setTextImage(text_image(text, kButtonFontSize, at))
    widget:setHAlign(gui.ha_center)
    widget:setVAlign(gui.va_middle)
    widget:addEventListener(gui.EVENT_BUTTON_UP, handler)
    return widget
end

-- The widget node over the whole window, above the board, and the layer of the engine's UI
-- widgets above it; returns both and the board's placement in them.
function table_gui.attach(scene, board, size)
    if not is_initialised then
        gui.init(kFontFile)
        is_initialised = true
    end
    gui.setRootWidgetRect(0, 0, size.width, size.height)
    local node = gui.createWidgetNode()
    scene:addChild(node:toSGNode(), 5)
    local widgets = TouchGroup:create()
    -- Touches that miss its widgets go on to the card layer below.
    widgets:setTouchSwallowEnabled(false)
    scene:addChild(widgets, 6)
    return {node = node, widgets = widgets, at = placement(board, size)}
end

-- A button centred on the board point (x, y).
function table_gui.add_button(view, text, x, y, handler)
    local widget = button(text, kButtonColour, view.at, handler)
    place(widget, view.at, x - kButtonWidth / 2, y - kButtonHeight / 2, kButtonWidth,
          kButtonHeight)
    view.node:addWidget(widget)
    return widget
end

-- The card's dialog: its name, its text and its numbers, and a Close button; a dialog already
-- open is closed first. It opens with its file's "open" action, which moves the panel within
-- a holder placed on the board.
function table_gui.show_card(view, card)
    table_gui.close_card(view)
    local dialog = GUIReader:shareReader():widgetFromJsonFile(kDialogFile)
    if dialog == nil then
        print("sample: the card dialog cannot be read")
        return
    end
    dialog:getChildByName("title"):setText(card.name)
    dialog:getChildByName("text"):setText(card.text)
    dialog:getChildByName("numbers"):setText(
        string.format("cost %d, power %d", card.cost, card.power))
    dialog:getChildByName("close"):addTouchEventListener(function(_, event)
        if event == TOUCH_EVENT_ENDED then
            print("sample: card dialog closed")
            table_gui.close_card(view)
        end
    end)
    local at = view.at
    local holder = Widget:create()
    holder:setPosition(sgp(at.x + kDialogX * at.scale, at.y + kDialogY * at.scale))
    holder:setScale(at.scale)
    holder:addChild(dialog)
    view.widgets:addWidget(holder)
    view.dialog = holder
    ActionManager:shareManager():playActionByName(kDialogFileName, "open")
    print("sample: card dialog " .. card.name)
end

function table_gui.close_card(view)
    if view.dialog then
        view.widgets:removeWidget(view.dialog)
        view.dialog = nil
    end
end

return table_gui
