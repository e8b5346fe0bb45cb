-- The card table's own widgets, built with the gui module over the board: its buttons and a
-- dialog that shows a card's name and text with a button that closes it. Widgets are placed
-- in board coordinates (y up, the board scaled and centred in the window), converted here to
-- the widget tree's window units (y down from the top).
local table_gui = {}

local kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local kButtonWidth, kButtonHeight, kButtonFontSize = 180, 40, 28
local kDialogX, kDialogY, kDialogWidth, kDialogHeight = 300, 450, 360, 160
local kCloseWidth, kCloseHeight = 100, 36
local kDialogColour = {30, 34, 70}
local kButtonColour = {16, 70, 40}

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

-- One line of white text centred in the label.
local function label(text, size, at)
    local image = gui.createLabelImage()
    set_text_style(image, size, at)
    image:setHAlign(gui.ha_center)
    image:setVAlign(gui.va_middle)
    local widget = gui.createLabel()
    widget:setTextImage(image)
    widget:setText(text)
    return widget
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

-- The widget node over the whole window, above the board; returns the node and the board's
-- placement in it.
function table_gui.attach(scene, board, size)
    if not is_initialised then
        gui.init(kFontFile)
        is_initialised = true
    end
    gui.setRootWidgetRect(0, 0, size.width, size.height)
    local node = gui.createWidgetNode()
    scene:addChild(node:toSGNode(), 5)
    return {node = node, at = placement(board, size)}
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
-- open is closed first.
function table_gui.show_card(view, card)
    table_gui.close_card(view)
    local at = view.at
    local dialog = gui.createFrame()
    dialog:setName("card dialog")
    dialog:setImage(gui.createColorImage())
    dialog:setColor(kDialogColour[1], kDialogColour[2], kDialogColour[3])
    place(dialog, at, kDialogX, kDialogY, kDialogWidth, kDialogHeight)
    local function add(widget, x, y, width, height)
        -- Children are placed relative to the dialog's top-left corner.
        widget:setPosition(x * at.scale, (kDialogHeight - y - height) * at.scale, false)
        widget:setSize(width * at.scale, height * at.scale, false)
        dialog:addWidget(widget)
    end
    add(label(card.name, 30, at), 0, 110, kDialogWidth, 40)
    add(label(card.text, 18, at), 0, 75, kDialogWidth, 30)
    add(label(string.format("cost %d, power %d", card.cost, card.power), 18, at), 0, 48,
        kDialogWidth, 24)
    add(button("Close", {90, 40, 40}, at, function()
        print("sample: card dialog closed")
        table_gui.close_card(view)
    end), kDialogWidth - kCloseWidth - 10, 8, kCloseWidth, kCloseHeight)
    view.node:addWidget(dialog)
    view.dialog = dialog
    print("sample: card dialog " .. card.name)
end

function table_gui.close_card(view)
    if view.dialog then
        view.node:rootWidget():removeWidget(view.dialog)
        view.dialog = nil
    end
end

return table_gui
