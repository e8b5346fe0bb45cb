-- Script reference of the gui module.
return {
    module = "gui",
    intro = [[
The game's own widget library, apart from the engine's UI widgets. Start it once with
`gui.init(fontFile)`; then build widgets with the `gui.create...` functions, give them skins,
images and text images, and put a tree of them into the scene through a widget node
(`gui.createWidgetNode()`, added to a scene with `node:toSGNode()`). Widget positions and sizes
are in window units with y running down from the top-left corner, unlike engine nodes. Widgets
report touches and their own events to listeners added with `addEventListener`.

```lua
gui.init("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
local scene = SGScene:create()
local size = SGDirector:sharedDirector():getWinSize()
gui.setRootWidgetRect(0, 0, size.width, size.height)
local node = gui.createWidgetNode()
scene:addChild(node:toSGNode())

local text = gui.createTextImage()
text:setFontSize(24)
text:setColor2(1, 1, 1)
text:setText("Deal")
local button = gui.createTextButton()
button:setTextImage(text)
button:setPosition(20, 20)
button:setSize(120, 40)
button:addEventListener(gui.EVENT_BUTTON_UP, function()
    print("deal")
end)
node:addWidget(button)
SGDirector:sharedDirector():runWithScene(scene)
```
]],
    summary = "The widget library: widget trees put into the scene by widget nodes, their "
        .. "textures, images, skins and text, touch and widget events, rich text and scrolling "
        .. "lists. Widgets and resources are handles of the types below; sizes and positions are "
        .. "in design units (screen units divided by the scale factor) unless a method's scaled "
        .. "flag is false, with x to the right and y down from the top-left corner of the "
        .. "parent (of the widget node for a root widget), unlike the engine's nodes, whose y "
        .. "runs up. Font and image paths are looked up like every file the game reads: in the "
        .. "bundle folder and under its res/ folder, and in the mounted paks, so a font kept "
        .. "at res/fonts/game.ttf is named \"fonts/game.ttf\"; an absolute path is used as it "
        .. "is.",
    tables = {
        {
            name = "gui",
            summary = "The widget library's functions, constructors and constants.",
            functions = {
                -- Settings
                {"init", "gui.init(fontPath)",
                 "Starts the library with the font file (a path below the bundle folder or its "
                     .. "res/ folder, in a mounted pak, or absolute): the default shaders, the "
                     .. "font and a "
                     .. "glyph cache per font-cache row. Called again, it re-reads the font when "
                     .. "the path changed and resets the caches."},
                {"uninit", "gui.uninit()", "Takes down what gui.init made."},
                {"setScaleFactor", "gui.setScaleFactor(factor)",
                 "Sets how many screen units make one design unit (1 at start); widgets made or "
                     .. "sized afterwards use it."},
                {"setHitDelta", "gui.setHitDelta(pixels)",
                 "The margin, in screen units, added on every side of a widget's rectangle when "
                     .. "touches are hit tested."},
                {"setRootWidgetRect", "gui.setRootWidgetRect(x, y, width, height)",
                 "The rectangle, in screen units, that widget nodes made afterwards give their "
                     .. "root widget."},
                {"getRootWidgetRect", "gui.getRootWidgetRect() -> x, y, width, height",
                 "The root widget rectangle set by gui.setRootWidgetRect."},
                {"getRootWidgetSize", "gui.getRootWidgetSize() -> width, height",
                 "The size of the root widget rectangle."},
                {"getRootWidgetPos", "gui.getRootWidgetPos() -> x, y",
                 "The origin of the root widget rectangle."},
                {"setGuiFps", "gui.setGuiFps(fps)",
                 "Stores a frame rate for the scripts; the library does not read it."},
                {"getGuiFps", "gui.getGuiFps() -> number",
                 "The frame rate stored by gui.setGuiFps."},
                {"setFontCacheSize", "gui.setFontCacheSize(row, fontSize, width, height)",
                 "Sets the design font size and the glyph atlas size of a font-cache row (0 to "
                     .. "3; other rows are ignored); takes effect at the next gui.init."},
                {"getFontCacheCount", "gui.getFontCacheCount(row) -> integer",
                 "How many glyphs the font-cache row holds."},
                {"toSGPoint", "gui.toSGPoint(x, y) -> x, y",
                 "Converts a point in window coordinates (y down) to scene coordinates (y up); "
                     .. "also takes one gui.UIPoint."},
                {"import", "gui.import(file) -> value",
                 "Runs the script file and returns its first result; returns the file name when "
                     .. "it does not compile or raises an error (logged), and nothing when it "
                     .. "cannot be read."},
                -- Textures and images
                {"createTexture", "gui.createTexture(path) -> gui.Texture",
                 "A texture of the image file (found like the font of gui.init); it learns the "
                     .. "image's size now and loads at its first draw. Given a width and height, "
                     .. "it takes that size without reading the image; given a name and an "
                     .. "SGTexture2D of the engine, it wraps that texture under the name."},
                {"createTexture", "gui.createTexture(path, width, height) -> gui.Texture",
                 "A texture of the image file with the given size, without reading the image."},
                {"createTexture", "gui.createTexture(name, texture) -> gui.Texture",
                 "A texture over an SGTexture2D of the engine, under the name."},
                {"createAnimTexture", "gui.createAnimTexture(count, width, height) -> gui.Texture",
                 "An animated texture of count frames of the given size; give the frames with "
                     .. "texture:loadAnim."},
                {"findTexture", "gui.findTexture(name) -> gui.Texture | nil",
                 "The texture stored under the name by gui.addTexture; nil when there is none."},
                {"addTexture", "gui.addTexture(texture, name)",
                 "Stores the texture under the name, replacing the one there; nil changes "
                     .. "nothing."},
                {"createSkin", "gui.createSkin() -> gui.Skin", "An empty skin."},
                {"createImage", "gui.createImage(texture [, pixmap]) -> gui.Image",
                 "An image of the texture's rectangle pixmap (a gui.Pixmap); without one, the "
                     .. "whole texture."},
                {"createColorImage", "gui.createColorImage() -> gui.Image",
                 "An image of plain white, to tint with image:setColor."},
                {"createScale9Image", "gui.createScale9Image(texture, pixmap, insets) -> gui.Image",
                 "A nine-slice image of the texture's rectangle pixmap (a gui.Pixmap); insets (a "
                     .. "gui.Square) are the borders, in texture pixels, that keep their size "
                     .. "when it stretches."},
                {"createTextImage", "gui.createTextImage() -> gui.TextImage",
                 "An empty text image."},
                {"createLabelImage", "gui.createLabelImage() -> gui.LabelImage",
                 "An empty label image."},
                -- Values
                {"newUIPoint", "gui.newUIPoint([x [, y]]) -> gui.UIPoint",
                 "A point; missing coordinates are 0."},
                {"newUISize", "gui.newUISize([w [, h]]) -> gui.UISize",
                 "A size; missing sides are 0."},
                {"newPixmap", "gui.newPixmap([x, y, w, h]) -> gui.Pixmap",
                 "A rectangle of a texture in pixels, y from the top row; missing values are 0."},
                {"newAtlasmap", "gui.newAtlasmap([l, t, r, b]) -> gui.Atlasmap",
                 "A rectangle of a texture in fractions of its size; missing values are 0, 0, 1, "
                     .. "1. From a gui.Pixmap, width and height: the fractions of a width × height "
                     .. "texture that the pixmap covers."},
                {"newAtlasmap", "gui.newAtlasmap(pixmap, width, height) -> gui.Atlasmap",
                 "The fractions of a width × height texture that the gui.Pixmap covers."},
                {"newSquare", "gui.newSquare([l, r, t, b]) -> gui.Square",
                 "Nine-slice insets in texture pixels (fractions dropped); missing values are 0."},
                {"newRGBAColor", "gui.newRGBAColor([r, g, b, a]) -> userdata",
                 "A colour of four bytes (missing: 0, 0, 0, 255; only the low 8 bits count), "
                     .. "which every colour setter takes in place of its numbers."},
                -- Matrices
                {"matrix_new", "gui.matrix_new() -> matrix",
                 "A new 4 × 4 matrix (light userdata), not set to anything; free it with "
                     .. "gui.matrix_del."},
                {"matrix_del", "gui.matrix_del(matrix)",
                 "Frees the matrix; widgets that still use it keep a copy. nil does nothing; a "
                     .. "freed or foreign value raises an error."},
                {"matrix_identity", "gui.matrix_identity(matrix)",
                 "Sets the matrix to the identity."},
                {"matrix_transform_2d", "gui.matrix_transform_2d(matrix, x, y)",
                 "Sets the matrix to a translation by x and y screen units."},
                {"matrix_scale_2d", "gui.matrix_scale_2d(matrix, scaleX, scaleY, centerX, centerY)",
                 "Sets the matrix to a scale about the centre point."},
                {"matrix_rotation_2d", "gui.matrix_rotation_2d(matrix, degrees, centerX, centerY)",
                 "Sets the matrix to a rotation about the centre point."},
                {"matrix_mult4x4", "gui.matrix_mult4x4(out, a, b)",
                 "Stores the product of a and b in out, which may be one of them; nothing when "
                     .. "any of them is nil."},
                -- Widgets
                {"createWidgetNode", "gui.createWidgetNode() -> gui.WidgetNode",
                 "A widget node, the scene node that shows a widget tree and dispatches its "
                     .. "touches."},
                {"createWidget", "gui.createWidget() -> gui.Widget", "A plain widget."},
                {"createButton", "gui.createButton() -> gui.Button", "A button."},
                {"createIconButton", "gui.createIconButton() -> gui.IconButton",
                 "A button with an icon."},
                {"createTextButton", "gui.createTextButton() -> gui.TextButton",
                 "A button with an icon and a text."},
                {"createCheckBox", "gui.createCheckBox() -> gui.CheckBox", "A check box."},
                {"createRadioButton", "gui.createRadioButton() -> gui.RadioButton",
                 "A radio button."},
                {"createStaticImage", "gui.createStaticImage() -> gui.StaticImage",
                 "A widget that shows one image."},
                {"createPanel", "gui.createPanel() -> gui.Panel", "A scrolling container."},
                {"createFrame", "gui.createFrame() -> gui.Frame",
                 "A frame, which takes its touches and holds radio groups."},
                {"createLabel", "gui.createLabel() -> gui.Label", "A text label."},
                {"createEditBox", "gui.createEditBox() -> gui.EditBox", "A text input box."},
                {"createPackageCell", "gui.createPackageCell() -> gui.PackageCell",
                 "A checkable cell with an icon and a text."},
                {"createProgressBar", "gui.createProgressBar() -> gui.ProgressBar",
                 "A progress bar."},
                {"createListBox", "gui.createListBox() -> gui.ListBox",
                 "A vertical list of widgets."},
                {"createComboBox", "gui.createComboBox() -> gui.ComboBox", "A combo box."},
                {"createRichText", "gui.createRichText() -> gui.RichText", "A rich text widget."},
                {"createHolder", "gui.createHolder() -> gui.Holder",
                 "A static image with no behaviour of its own, to hold other widgets."},
                {"createTabNavigator", "gui.createTabNavigator() -> gui.TabNavigator",
                 "Tabs of radio buttons and panels."},
                {"createPageList", "gui.createPageList() -> gui.PageList",
                 "A row of pages browsed by swipes."},
                {"createRichTile", "gui.createRichTile() -> gui.RichTile",
                 "A fixed grid of selectable cells."},
                {"createRichList", "gui.createRichList() -> gui.RichList",
                 "A scrolling grid of cells that shows many items with few cells."},
                {"createActionNode", "gui.createActionNode(widget) -> SGNode",
                 "An engine node that stands in for the widget, so the engine's actions can "
                     .. "move, scale, rotate, tint, fade, show and hide it."},
                {"createResetAction", "gui.createResetAction(widget) -> SGFiniteTimeAction",
                 "An instant action that takes the widget's local matrix away, so it is drawn "
                     .. "untransformed again."},
                -- Handles
                {"castWidget", "gui.castWidget(widget, className) -> handle | nil",
                 "The widget of a bare pointer (an event's origin or target) as a handle of the "
                     .. "named type, e.g. \"gui.Button\"; nil for a stale pointer or a name that "
                     .. "is no widget type (logged), nothing when given a handle."},
                {"getMetatable", "gui.getMetatable(typeName) -> table | nil",
                 "The metatable of the named type, e.g. \"gui.Widget\"; nil for an unknown name."},
                {"getWidgetName", "gui.getWidgetName(widget) -> string",
                 "The name of the widget of a bare pointer; nothing for a handle, nil or a stale "
                     .. "pointer."},
                {"getUserData", "gui.getUserData(widget) -> integer",
                 "The user data number of the widget of a bare pointer; nothing for a handle, "
                     .. "nil or a stale pointer."},
                {"hasStateImage", "gui.hasStateImage(widget, state) -> boolean",
                 "Whether the skin of the widget of a bare pointer has an image for the state; "
                     .. "nothing when the widget is no live bare pointer or has no skin."},
                -- Rich text
                {"loadTextFormat", "gui.loadTextFormat(file)",
                 "Replaces the rich text formats by those of the XML text-format file; an "
                     .. "unreadable file changes nothing, a syntax error leaves none (both logged "
                     .. "with the file and the cause)."},
                {"registerRichTextImage", "gui.registerRichTextImage(id, image)",
                 "Stores the gui.Image under the integer id, for rich text markup to place; nil "
                     .. "changes nothing."},
            },
            constants = {
                {"ip_left", "icon position: left of the text"},
                {"ip_top", "icon position: above the text"},
                {"ip_right", "icon position: right of the text"},
                {"ip_bottom", "icon position: below the text"},
                {"ip_manual", "icon position: at the offset given by setIconPos(x, y)"},
                {"ha_left", "horizontal alignment: left"},
                {"ha_center", "horizontal alignment: centred"},
                {"ha_right", "horizontal alignment: right"},
                {"va_top", "vertical alignment: top"},
                {"va_middle", "vertical alignment: middle"},
                {"va_bottom", "vertical alignment: bottom"},
                {"EVENT_TOUCH_BEGAN", "event: a touch began on the widget"},
                {"EVENT_TOUCH_MOVED", "event: a touch the widget took part in moved"},
                {"EVENT_TOUCH_ENDED", "event: a touch the widget took part in ended"},
                {"EVENT_TOUCH_CANCELLED", "event: a touch the widget took part in was cancelled"},
                {"EVENT_TOUCH_MISSED",
                 "event (on a node's root widget): a touch began on no widget of the node; "
                     .. "listening makes the node take such touches"},
                {"EVENT_TOUCH_HOLLOWED",
                 "event: a touch began on a hollowed widget and went on to the scene below"},
                {"EVENT_BUTTON_DOWN", "event: the button was pressed"},
                {"EVENT_BUTTON_UP", "event: the button was released"},
                {"EVENT_CHECKBOX_CHECKED", "event: the check box became checked"},
                {"EVENT_CHECKBOX_UNCHECKED", "event: the check box became unchecked"},
                {"EVENT_RADIOBUTTON_CHECKED", "event: the radio button became checked"},
                {"EVENT_RADIOBUTTON_UNCHECKED",
                 "event: a radio button became unchecked (not sent by the library)"},
                {"EVENT_PROGERSSBAR_PERCENT_CHANGED",
                 "event: setPercent was called on the progress bar"},
                {"EVENT_LISTBOX_ITEM_SELECTED",
                 "event: an item of a list box was selected (not sent by the library)"},
                {"EVENT_PACKAGECELL_CHECKED", "event: the package cell became checked"},
                {"EVENT_PACKAGECELL_UNCHECKED", "event: the package cell became unchecked"},
                {"EVENT_RICHLIST_CELLUPDATE",
                 "event: a rich list cell now shows another item; getUpdateIdx tells which"},
                {"EVENT_RICHLIST_SELECTIDX_CHANGED",
                 "event: the selected cell of a rich list changed"},
                {"EVENT_PAGELIST_PAGEUPDATE",
                 "event: a page of a page list showed for the first time; getUpdateIdx tells "
                     .. "which"},
                {"EVENT_PAGELIST_PAGEIDX_CHANGED",
                 "event: the current page of a page list changed"},
                {"EVENT_EDITBOX_keyboardWillShow",
                 "event: the keyboard is about to show over the focused edit box"},
                {"EVENT_EDITBOX_keyboardDidShow",
                 "event: the keyboard has shown over the focused edit box"},
                {"EVENT_EDITBOX_keyboardWillHide",
                 "event: the keyboard is about to hide from the focused edit box"},
                {"EVENT_EDITBOX_keyboardDidHide",
                 "event: the keyboard has hidden from the focused edit box"},
                {"EVENT_LABEL_RESIZE",
                 "event: the label's text changed its height (see getDeltaH)"},
                {"SKIN_STATE_BUTTON_DISABLED", "skin state: disabled button"},
                {"SKIN_STATE_BUTTON_NORMAL", "skin state: button at rest"},
                {"SKIN_STATE_BUTTON_HOVER", "skin state: button under the pointer"},
                {"SKIN_STATE_BUTTON_DOWN", "skin state: pressed button"},
                {"SKIN_STATE_BUTTON_ICO_DISABLED", "skin state: icon of a disabled button"},
                {"SKIN_STATE_BUTTON_ICO_NORMAL", "skin state: icon of a button at rest"},
                {"SKIN_STATE_BUTTON_ICO_HOVER", "skin state: icon of a button under the pointer"},
                {"SKIN_STATE_BUTTON_ICO_DOWN", "skin state: icon of a pressed button"},
                {"SKIN_STATE_CHECKBOX_DISABLED", "skin state: disabled unchecked check box"},
                {"SKIN_STATE_CHECKBOX_NORMAL", "skin state: unchecked check box"},
                {"SKIN_STATE_CHECKBOX_HOVER", "skin state: unchecked check box under the pointer"},
                {"SKIN_STATE_CHECKBOX_CHECKED_DISABLED", "skin state: disabled checked check box"},
                {"SKIN_STATE_CHECKBOX_CHECKED_NORMAL", "skin state: checked check box"},
                {"SKIN_STATE_CHECKBOX_CHECKED_HOVER",
                 "skin state: checked check box under the pointer"},
                {"SKIN_STATE_CHECKBOX_ICO_DISABLED",
                 "skin state: icon of a disabled unchecked check box"},
                {"SKIN_STATE_CHECKBOX_ICO_NORMAL", "skin state: icon of an unchecked check box"},
                {"SKIN_STATE_CHECKBOX_ICO_HOVER",
                 "skin state: icon of an unchecked check box under the pointer"},
                {"SKIN_STATE_CHECKBOX_ICO_CHECKED_DISABLED",
                 "skin state: icon of a disabled checked check box"},
                {"SKIN_STATE_CHECKBOX_ICO_CHECKED_NORMAL",
                 "skin state: icon of a checked check box"},
                {"SKIN_STATE_CHECKBOX_ICO_CHECKED_HOVER",
                 "skin state: icon of a checked check box under the pointer"},
                {"SKIN_STATE_LISTBOX_DISABLED", "skin state: disabled list item"},
                {"SKIN_STATE_LISTBOX_NORMAL", "skin state: list item"},
                {"SKIN_STATE_LISTBOX_HOVER", "skin state: list item under the pointer"},
                {"SKIN_STATE_LISTBOX_SELECTED_DISABLED", "skin state: disabled selected list item"},
                {"SKIN_STATE_LISTBOX_SELECTED_NORMAL", "skin state: selected list item"},
                {"SKIN_STATE_LISTBOX_SELECTED_HOVER",
                 "skin state: selected list item under the pointer"},
                {"SKIN_STATE_PACKAGECELL_DISABLED", "skin state: disabled package cell"},
                {"SKIN_STATE_PACKAGECELL_NORMAL", "skin state: package cell"},
                {"SKIN_STATE_PACKAGECELL_HOVER", "skin state: package cell under the pointer"},
                {"SKIN_STATE_PACKAGECELL_SELECTED_DISABLED",
                 "skin state: disabled checked package cell"},
                {"SKIN_STATE_PACKAGECELL_SELECTED_NORMAL", "skin state: checked package cell"},
                {"SKIN_STATE_PACKAGECELL_SELECTED_HOVER",
                 "skin state: checked package cell under the pointer"},
                {"SKIN_STATE_RADIOBUTTON_DISABLED", "skin state: disabled unchecked radio button"},
                {"SKIN_STATE_RADIOBUTTON_NORMAL", "skin state: unchecked radio button"},
                {"SKIN_STATE_RADIOBUTTON_HOVER",
                 "skin state: unchecked radio button under the pointer"},
                {"SKIN_STATE_RADIOBUTTON_CHECKED_DISABLED",
                 "skin state: disabled checked radio button"},
                {"SKIN_STATE_RADIOBUTTON_CHECKED_NORMAL", "skin state: checked radio button"},
                {"SKIN_STATE_RADIOBUTTON_CHECKED_HOVER",
                 "skin state: checked radio button under the pointer"},
                {"SKIN_STATE_RADIOBUTTON_ICO_DISABLED",
                 "skin state: icon of a disabled unchecked radio button"},
                {"SKIN_STATE_RADIOBUTTON_ICO_NORMAL",
                 "skin state: icon of an unchecked radio button"},
                {"SKIN_STATE_RADIOBUTTON_ICO_HOVER",
                 "skin state: icon of an unchecked radio button under the pointer"},
                {"SKIN_STATE_RADIOBUTTON_ICO_CHECKED_DISABLED",
                 "skin state: icon of a disabled checked radio button"},
                {"SKIN_STATE_RADIOBUTTON_ICO_CHECKED_NORMAL",
                 "skin state: icon of a checked radio button"},
                {"SKIN_STATE_RADIOBUTTON_ICO_CHECKED_HOVER",
                 "skin state: icon of a checked radio button under the pointer"},
                {"SKIN_STATE_RICHTILE_DISABLED", "skin state: disabled rich tile cell"},
                {"SKIN_STATE_RICHTILE_NORMAL", "skin state: rich tile cell"},
                {"SKIN_STATE_RICHTILE_HOVER", "skin state: rich tile cell under the pointer"},
                {"SKIN_STATE_RICHTILE_SELECTED_DISABLED",
                 "skin state: disabled selected rich tile cell"},
                {"SKIN_STATE_RICHTILE_SELECTED_NORMAL", "skin state: selected rich tile cell"},
                {"SKIN_STATE_RICHTILE_SELECTED_HOVER",
                 "skin state: selected rich tile cell under the pointer"},
            },
            values = {
                {"ALIGN_LEFT_TOP", "gui.UIPoint", "frame anchor: top-left corner of the parent"},
                {"ALIGN_LEFT_MIDDLE", "gui.UIPoint",
                 "frame anchor: middle of the parent's left side"},
                {"ALIGN_LEFT_BOTTOM", "gui.UIPoint",
                 "frame anchor: bottom-left corner of the parent"},
                {"ALIGN_RIGHT_TOP", "gui.UIPoint", "frame anchor: top-right corner of the parent"},
                {"ALIGN_RIGHT_MIDDLE", "gui.UIPoint",
                 "frame anchor: middle of the parent's right side"},
                {"ALIGN_RIGHT_BOTTOM", "gui.UIPoint",
                 "frame anchor: bottom-right corner of the parent"},
                {"ALIGN_MIDDLE_TOP", "gui.UIPoint",
                 "frame anchor: middle of the parent's top side"},
                {"ALIGN_CENTER", "gui.UIPoint", "frame anchor: centre of the parent"},
                {"ALIGN_MIDDLE_BOTTOM", "gui.UIPoint",
                 "frame anchor: middle of the parent's bottom side"},
            },
        },
    },
    types = {
        -- Values
        {
            name = "gui.UIPoint",
            summary = "A point with the number fields x and y; a field is found by the first "
                .. "letter of its key.",
            functions = {},
        },
        {
            name = "gui.UISize",
            summary = "A size with the number fields w and h; a field is found by the first "
                .. "letter of its key, so width and height work too.",
            functions = {},
        },
        {
            name = "gui.Pixmap",
            summary = "A rectangle of a texture in whole pixels, y from the top row, with the "
                .. "integer fields x, y, w and h; a field is found by the first letter of its key.",
            functions = {},
        },
        {
            name = "gui.Atlasmap",
            summary = "A rectangle of a texture in fractions of its size, with the number fields "
                .. "l, t, r and b (left, top, right, bottom); a field is found by the first "
                .. "letter of its key.",
            functions = {},
        },
        {
            name = "gui.Square",
            summary = "Nine-slice insets in whole texture pixels, with the integer fields l, r, t "
                .. "and b (left, right, top, bottom); a field is found by the first letter of its "
                .. "key.",
            functions = {},
        },
        -- Resources
        {
            name = "gui.Texture",
            summary = "A texture the images draw from: an image file loaded at its first draw, an "
                .. "engine texture, or the frames of an animated texture.",
            functions = {
                {"load", "texture:load(path)",
                 "Points the texture at the image file; it learns the size now and loads at its "
                     .. "next draw."},
                {"loadSGTexture2D", "texture:loadSGTexture2D(texture)",
                 "Makes the texture draw from an SGTexture2D of the engine."},
                {"getLayer", "texture:getLayer() -> integer",
                 "The texture's layer number, which orders draw batching."},
                {"setLayer", "texture:setLayer(layer)", "Sets the layer number."},
                {"getWidth", "texture:getWidth() -> integer", "The width in pixels."},
                {"getHeight", "texture:getHeight() -> integer", "The height in pixels."},
                {"newClone", "texture:newClone() -> gui.Texture | nil",
                 "A copy of the texture; nil when it cannot be copied."},
                {"setFixed", "texture:setFixed(fixed)",
                 "true keeps the loaded texture in memory when unused textures are unloaded."},
                {"getFixed", "texture:getFixed() -> boolean", "Whether the texture is fixed."},
                {"isValid", "texture:isValid() -> boolean",
                 "Whether the texture has pixels to draw."},
                {"loadAnim", "texture:loadAnim(path, index)",
                 "Animated textures only: gives frame index (from 0) the image file; an index "
                     .. "outside the frames is ignored."},
                {"getCount", "texture:getCount() -> number",
                 "Animated textures only: the number of frames."},
                {"setCurIdx", "texture:setCurIdx(index)",
                 "Animated textures only: shows frame index (from 0), when the frames are loaded "
                     .. "and the index is one of them."},
            },
        },
        {
            name = "gui.Skin",
            summary = "The images of a widget's visual states, by state number (the SKIN_STATE_ "
                .. "constants).",
            functions = {
                {"setStateImage", "skin:setStateImage(image, state)",
                 "Gives the state the gui.Image; the first image set for a state stays and later "
                     .. "ones are ignored."},
                {"getStateImage", "skin:getStateImage(state) -> gui.Image | nil",
                 "The state's image; nil when it has none."},
            },
        },
        {
            name = "gui.Image",
            summary = "What widgets draw: part of a texture in a block, tinted by a colour. "
                .. "Colours are a gui.newRGBAColor value or numbers; a missing alpha is opaque.",
            functions = {
                {"setTexture", "image:setTexture(texture)",
                 "Draws from the gui.Texture; nil for none."},
                {"getTexture", "image:getTexture() -> gui.Texture | nil",
                 "The texture; nil for none."},
                {"setColor", "image:setColor(r, g, b [, a])",
                 "Sets the tint from fractions 0 to 1."},
                {"setColorB", "image:setColorB(r, g, b [, a])",
                 "Sets the tint from bytes 0 to 255."},
                {"flipX", "image:flipX()", "Mirrors the image horizontally."},
                {"flipY", "image:flipY()", "Mirrors the image vertically."},
                {"setBlock", "image:setBlock(x, y, width, height)",
                 "Sets the rectangle the image is drawn in, in screen units."},
                {"getBlock", "image:getBlock() -> x, y, width, height",
                 "The rectangle the image is drawn in."},
                {"newClone", "image:newClone() -> gui.Image | nil",
                 "A copy of the image; nil when it cannot be copied."},
            },
        },
        {
            name = "gui.TextImage",
            summary = "An image of one line of text with a vertical two-colour gradient and an "
                .. "optional outline; also has the gui.Image methods. The gradient runs from the "
                .. "second colour at the glyphs' upper edge to the image colour at their lower "
                .. "edge. The second colour starts as opaque black and the image colour as white, "
                .. "so a text given no colours, or only a white image colour, draws dark at the "
                .. "top and white at the bottom; for a plain colour, give setColor2 the same "
                .. "colour as setColor.",
            functions = {
                {"setText", "textImage:setText(text)", "Sets the UTF-8 text."},
                {"setColor2", "textImage:setColor2(r, g, b [, a])",
                 "Sets, from fractions 0 to 1, the colour of the glyphs' upper edge (default "
                     .. "opaque black); the image colour is the lower edge's."},
                {"setColor2B", "textImage:setColor2B(r, g, b [, a])",
                 "As setColor2, from bytes 0 to 255."},
                {"setEffectColor", "textImage:setEffectColor(r, g, b [, a])",
                 "Sets the outline colour from fractions 0 to 1."},
                {"setEffectColorB", "textImage:setEffectColorB(r, g, b [, a])",
                 "Sets the outline colour from bytes 0 to 255."},
                {"setFontSize", "textImage:setFontSize(size [, scaled])",
                 "Sets the font size; with scaled (default true) it is multiplied by the scale "
                     .. "factor."},
                {"setOutline", "textImage:setOutline(outline)",
                 "Draws a one-pixel outline round the glyphs, or not."},
            },
        },
        {
            name = "gui.LabelImage",
            summary = "A text image laid out in a padded block, with alignment and line breaking; "
                .. "also has the gui.TextImage methods.",
            functions = {
                {"setHAlign", "labelImage:setHAlign(align)",
                 "Horizontal alignment: gui.ha_left, gui.ha_center or gui.ha_right."},
                {"setVAlign", "labelImage:setVAlign(align)",
                 "Vertical alignment: gui.va_top, gui.va_middle or gui.va_bottom."},
                {"setPadding", "labelImage:setPadding([left, right, top, bottom [, scaled]])",
                 "Sets the padding inside the block (missing sides 0); with scaled (default "
                     .. "true) in design units."},
            },
        },
        -- The widget node
        {
            name = "gui.WidgetNode",
            summary = "A scene node that shows a widget tree: it owns the root widget and an "
                .. "optional mask widget over everything, turns touches into widget touches and "
                .. "events, delivers the events once per frame and redraws only what changed.",
            functions = {
                {"addWidget", "node:addWidget(widget)",
                 "Adds the widget to the root widget; nil does nothing."},
                {"addToNode", "node:addToNode(parent)",
                 "Adds the node to the SGNode parent; nothing when the node has a parent already."},
                {"removeFromParent", "node:removeFromParent()",
                 "Takes the node out of its parent."},
                {"toSGNode", "node:toSGNode() -> SGNode", "The node as an engine SGNode."},
                {"setPriority", "node:setPriority(priority)",
                 "Sets the node's touch priority: lower numbers get touches first."},
                {"getPriority", "node:getPriority() -> integer", "The touch priority."},
                {"setZOrder", "node:setZOrder(zOrder)",
                 "Sets the node's z order among its siblings."},
                {"getZOrder", "node:getZOrder() -> integer", "The z order."},
                {"addSGNode", "node:addSGNode(child [, zOrder])",
                 "Adds an engine SGNode over or under the widgets at the z order (default 0)."},
                {"removeSGNode", "node:removeSGNode(child)",
                 "Removes an engine node added by addSGNode."},
                {"attachSGNode", "node:attachSGNode(child, width, height) -> gui.Image | nil",
                 "Renders the engine node into a width × height texture every frame while the "
                     .. "returned image is shown; nil when the texture cannot be made. Calling "
                     .. "it again for the same node gives the same image."},
                {"detachSGNode", "node:detachSGNode(child)",
                 "Stops rendering an engine node attached by attachSGNode."},
                {"rootWidget", "node:rootWidget() -> gui.StaticImage", "The root widget."},
                {"maskWidget", "node:maskWidget() -> gui.StaticImage | nil",
                 "The mask widget; nil before the mask was first enabled."},
                {"enableMask", "node:enableMask(enabled)",
                 "Shows or hides the mask widget over the whole tree, which then gets every "
                     .. "touch."},
                {"setBackColor", "node:setBackColor(r, g, b [, a])",
                 "The background colour from bytes 0 to 255, drawn when the background is shown."},
                {"setMaskColor", "node:setMaskColor(r, g, b [, a])",
                 "The mask widget's colour from bytes 0 to 255."},
                {"addMaskWidget", "node:addMaskWidget(widget)",
                 "Adds the widget to the mask widget; nil does nothing."},
                {"removeMaskWidget", "node:removeMaskWidget(widget)",
                 "Removes the widget from the mask widget."},
                {"getShowBackground", "node:getShowBackground() -> boolean",
                 "Whether the background colour is drawn."},
                {"setShowBackground", "node:setShowBackground(show)",
                 "Draws the background colour behind the widgets, or not."},
                {"addEventListener", "node:addEventListener(eventId, handler) -> integer",
                 "widget:addEventListener on the root widget."},
                {"removeEventListener", "node:removeEventListener(handlerId)",
                 "widget:removeEventListener on the root widget."},
                {"createRenderTexture",
                 "node:createRenderTexture(widget [, deferred]) -> gui.Texture | nil",
                 "A grey snapshot of the widget and what it holds, taken now or, with deferred "
                     .. "true, at the end of the next frame; nil for a widget without area or "
                     .. "when the texture cannot be made."},
                {"createRenderImage",
                 "node:createRenderImage(widget [, deferred]) -> gui.Image | nil",
                 "An image of the widget's size over a snapshot as createRenderTexture makes it."},
                {"setVisible", "node:setVisible(visible)",
                 "Shows or hides the node and its widgets."},
                {"getVisible", "node:getVisible() -> boolean", "Whether the node is shown."},
            },
        },
        -- Widgets
        {
            name = "gui.Widget",
            summary = "The base of every widget: a rectangle in a tree of widgets, placed "
                .. "relative to its parent. Every widget type has these methods. Where a method "
                .. "takes a scaled flag (default true), values are in design units, else in "
                .. "screen units.",
            functions = {
                {"setName", "widget:setName(name)", "Sets the widget's name."},
                {"getName", "widget:getName() -> string", "The widget's name."},
                {"setSkin", "widget:setSkin(skin)",
                 "Sets the gui.Skin its state images come from; nil for none."},
                {"getSkin", "widget:getSkin() -> gui.Skin | nil", "The skin; nil for none."},
                {"setPosition", "widget:setPosition(x, y [, scaled])",
                 "Moves the widget within its parent; also takes one gui.UIPoint in place of x "
                     .. "and y."},
                {"getPosition", "widget:getPosition([scaled]) -> x, y",
                 "The position within the parent."},
                {"getAbsPos", "widget:getAbsPos([scaled]) -> x, y",
                 "The top-left corner in the widget node's coordinates."},
                {"getAbsPosLB", "widget:getAbsPosLB([scaled]) -> x, y",
                 "The bottom-left corner in the widget node's coordinates."},
                {"getAbsCenter", "widget:getAbsCenter([scaled]) -> x, y",
                 "The centre in the widget node's coordinates."},
                {"setSize", "widget:setSize(width, height [, scaled])",
                 "Resizes the widget; also takes one gui.UISize in place of width and height."},
                {"getSize", "widget:getSize([scaled]) -> width, height", "The widget's size."},
                {"addWidget", "widget:addWidget(child)",
                 "Adds the child widget; nil or a child that has a parent already does nothing."},
                {"removeWidget", "widget:removeWidget(child)", "Removes the child widget."},
                {"getChecked", "widget:getChecked() -> boolean", "Whether the widget is checked."},
                {"getVisible", "widget:getVisible() -> boolean", "Whether the widget is shown."},
                {"getSelfVisible", "widget:getSelfVisible() -> boolean",
                 "Whether the widget's own image is shown."},
                {"getChildVisible", "widget:getChildVisible() -> boolean",
                 "Whether the widget's children are shown."},
                {"getEnabled", "widget:getEnabled() -> boolean",
                 "Whether the widget reacts to touches."},
                {"getPopup", "widget:getPopup() -> boolean", "The popup flag."},
                {"getTransparent", "widget:getTransparent() -> boolean",
                 "Whether touches pass through the widget itself to what is below."},
                {"getHollowed", "widget:getHollowed() -> boolean",
                 "Whether touches on the widget go on to the scene below the widget node."},
                {"setChecked", "widget:setChecked(checked)", "Checks or unchecks the widget."},
                {"setVisible", "widget:setVisible(visible)",
                 "Shows or hides the widget and its children."},
                {"setSelfVisible", "widget:setSelfVisible(visible)",
                 "Shows or hides the widget's own image; the children stay."},
                {"setChildVisible", "widget:setChildVisible(visible)",
                 "Shows or hides the widget's children."},
                {"setEnabled", "widget:setEnabled(enabled)",
                 "Lets the widget react to touches, or not."},
                {"setPopup", "widget:setPopup(popup)",
                 "Sets the popup flag, kept for the scripts."},
                {"setTransparent", "widget:setTransparent(transparent)",
                 "true lets touches pass through the widget itself; its children still take them."},
                {"setHollowed", "widget:setHollowed(hollowed)",
                 "true sends touches on the widget on to the scene below the widget node, with "
                     .. "EVENT_TOUCH_HOLLOWED to its listeners."},
                {"addEventListener", "widget:addEventListener(eventId, handler) -> integer",
                 "Calls the function when the event (an EVENT_ constant) reaches the widget and "
                     .. "returns its handler id; a non-function adds nothing and returns nothing."},
                {"removeEventListener", "widget:removeEventListener(handlerId)",
                 "Removes and releases the handler with the id from every event of the widget."},
                {"equal", "widget:equal(other) -> boolean",
                 "Whether other (a handle or a bare pointer) is this widget."},
                {"setUserData", "widget:setUserData(number)", "Stores an integer with the widget."},
                {"getUserData", "widget:getUserData() -> integer", "The stored integer."},
                {"setColor", "widget:setColor(r, g, b [, a])",
                 "Tints the widget from bytes 0 to 255."},
                {"getScrollWidget", "widget:getScrollWidget() -> gui.Widget | nil",
                 "The widget's scroll bar; nil for none."},
                {"enableVScroll", "widget:enableVScroll()",
                 "Gives the widget a vertical scroll bar, once."},
                {"enableHScroll", "widget:enableHScroll()",
                 "Gives the widget a horizontal scroll bar, once."},
                {"setScrollTrackImage", "widget:setScrollTrackImage(image)",
                 "The scroll bar's track gui.Image; nothing without a scroll bar."},
                {"setScrollThumbImage", "widget:setScrollThumbImage(image)",
                 "The scroll bar's thumb gui.Image; nothing without a scroll bar."},
                {"setScrollThick", "widget:setScrollThick(thickness [, scaled])",
                 "The scroll bar's thickness; nothing without a scroll bar."},
                {"setLocalMatrix", "widget:setLocalMatrix(matrix)",
                 "Draws the widget and its children transformed by a gui.matrix_new matrix, "
                     .. "which must stay alive while set; nil removes it."},
                {"getLocalMatrix", "widget:getLocalMatrix() -> matrix | nil",
                 "The local matrix; nil for none."},
                {"getParent", "widget:getParent() -> gui.Widget | nil",
                 "The parent widget; nil for none."},
                {"bringToTop", "widget:bringToTop()", "Moves the widget above its siblings."},
                {"bringToBottom", "widget:bringToBottom()", "Moves the widget below its siblings."},
                {"Invalid", "widget:Invalid()", "Queues the widget to be refreshed and redrawn."},
                {"InvalidChild", "widget:InvalidChild()",
                 "Queues the widget and all it holds to be refreshed and redrawn."},
                {"onInvalid", "widget:onInvalid()", "Runs the widget's refresh now."},
                {"onInvalidChild", "widget:onInvalidChild()",
                 "Runs the refresh of the widget's children now."},
            },
        },
        {
            name = "gui.Button",
            summary = "A pressable widget that shows its skin's image for its state and sends "
                .. "EVENT_BUTTON_DOWN and EVENT_BUTTON_UP. It also has the methods of gui.Widget.",
            functions = {
                {"enableScale", "button:enableScale(enabled)",
                 "true draws the button at 0.8 of its size while pressed."},
            },
        },
        {
            name = "gui.IconButton",
            summary = "A button with an icon from its skin. It also has the methods of gui.Button.",
            functions = {
                {"setIconPos", "button:setIconPos(position)",
                 "Places the icon by a gui.ip_ constant."},
                {"setIconPos", "button:setIconPos(x, y, scaled)",
                 "Places the icon at the offset; any other argument count changes nothing."},
            },
        },
        {
            name = "gui.TextButton",
            summary = "An icon button with a text image beside the icon. It also has the methods "
                .. "of gui.IconButton.",
            functions = {
                {"setHAlign", "button:setHAlign(align)",
                 "Horizontal alignment of icon and text: a gui.ha_ constant."},
                {"setVAlign", "button:setVAlign(align)",
                 "Vertical alignment of icon and text: a gui.va_ constant."},
                {"setGap", "button:setGap([gap [, scaled]])",
                 "The gap between icon and text (default 0)."},
                {"setTextPos", "button:setTextPos(x, y [, scaled])",
                 "Places the text at the offset."},
                {"setTextImage", "button:setTextImage(textImage)",
                 "Sets the gui.TextImage that shows the text; nil for none."},
                {"getTextImage", "button:getTextImage() -> gui.TextImage | nil",
                 "The text image; nil for none."},
                {"setText", "button:setText(text)", "Sets the text; nothing without a text image."},
            },
        },
        {
            name = "gui.CheckBox",
            summary = "A text button that flips its checked state on each press and sends "
                .. "EVENT_CHECKBOX_CHECKED or EVENT_CHECKBOX_UNCHECKED. It also has the methods "
                .. "of gui.TextButton.",
            functions = {},
        },
        {
            name = "gui.RadioButton",
            summary = "A text button that checks itself on release, unchecks the other buttons of "
                .. "its group and sends EVENT_RADIOBUTTON_CHECKED. It also has the methods of "
                .. "gui.TextButton.",
            functions = {
                {"setGroupID", "button:setGroupID(id)",
                 "Joins the radio group of the id in the nearest gui.Frame above; without a "
                     .. "frame, no group."},
                {"checked", "button:checked()",
                 "Checks the button and unchecks the others of its group; nothing when it is "
                     .. "checked already."},
            },
        },
        {
            name = "gui.StaticImage",
            summary = "A widget that shows one image over its rectangle, clipped to its parent; "
                .. "the base of most containers. It also has the methods of gui.Widget.",
            functions = {
                {"setImage", "widget:setImage(image)", "Shows the gui.Image; nil for none."},
                {"getImage", "widget:getImage() -> gui.Image | nil", "The image; nil for none."},
                {"setClip", "widget:setClip(x, y, width, height)",
                 "Sets the clip rectangle, used from the next refresh."},
            },
        },
        {
            name = "gui.Holder",
            summary = "A static image with no behaviour of its own, to hold other widgets. It "
                .. "also has the methods of gui.StaticImage.",
            functions = {},
        },
        {
            name = "gui.Panel",
            summary = "A vertically scrolling container: once it has a scroll bar, its children "
                .. "move in an inner content widget. It also has the methods of gui.StaticImage.",
            functions = {
                {"updateScroll", "panel:updateScroll([reset])",
                 "Fits the scroll range to the visible children; with reset (default true) "
                     .. "scrolls back to the top, else keeps the offset within the range."},
            },
        },
        {
            name = "gui.Frame",
            summary = "A static image that takes every touch starting on it, aligns itself in its "
                .. "parent and owns the radio groups of the buttons below it. It also has the "
                .. "methods of gui.StaticImage.",
            functions = {
                {"setAlign", "frame:setAlign(x, y)",
                 "Aligns the frame in its parent (the window without one) by the anchor: 0 to 1 "
                     .. "of the free space; also takes a gui.UIPoint such as gui.ALIGN_CENTER."},
            },
        },
        {
            name = "gui.Label",
            summary = "A static image with a label image of text over it; sends "
                .. "EVENT_LABEL_RESIZE when a resizable label's height changes. It also has the "
                .. "methods of gui.StaticImage.",
            functions = {
                {"setTextImage", "label:setTextImage(labelImage)",
                 "Sets the gui.LabelImage that shows the text; nil for none."},
                {"getTextImage", "label:getTextImage() -> gui.LabelImage | nil",
                 "The label image; nil for none."},
                {"setText", "label:setText(text)", "Sets the text; nothing without a label image."},
                {"getText", "label:getText() -> string",
                 "The text; nothing without a label image."},
                {"setResizeble", "label:setResizeble(resizable)",
                 "true makes the label's height follow its text."},
                {"getDeltaH", "label:getDeltaH() -> integer",
                 "The height change of the last resize, in screen units; 0 without a label image."},
                {"getTextHeight", "label:getTextHeight([unscaled]) -> integer",
                 "The text's height; with unscaled (default true) in design units. 0 without a "
                     .. "label image."},
                {"getTextWidth", "label:getTextWidth([unscaled]) -> integer",
                 "The text's width; with unscaled (default true) in design units. 0 without a "
                     .. "label image."},
            },
        },
        {
            name = "gui.EditBox",
            summary = "A text input box: a touch opens the keyboard on its text, which comes back "
                .. "when return is pressed. While it has the focus it passes the keyboard's "
                .. "EVENT_EDITBOX_ notifications to its listeners. It also has the methods of "
                .. "gui.Label.",
            functions = {
                {"setText", "editBox:setText(text)", "Sets the text."},
                {"getText", "editBox:getText() -> string", "The text."},
                {"setMaxChars", "editBox:setMaxChars(count)",
                 "Keeps at most count characters (0: no limit)."},
                {"getMaxChars", "editBox:getMaxChars() -> integer", "The character limit."},
                {"setNumeric", "editBox:setNumeric(numeric)",
                 "Asks for a numeric keyboard, or not."},
                {"getNumeric", "editBox:getNumeric() -> boolean",
                 "Whether the keyboard is numeric."},
                {"setPassword", "editBox:setPassword(password)",
                 "Shows the text as asterisks, or not."},
                {"getPassword", "editBox:getPassword() -> boolean",
                 "Whether the text shows as asterisks."},
                {"getNotifyInfo", "editBox:getNotifyInfo() -> number",
                 "The duration, in seconds, of the last keyboard notification's animation."},
                {"adjustPosition", "editBox:adjustPosition()",
                 "Places the shared text field over the box; nothing before it exists."},
            },
        },
        {
            name = "gui.PackageCell",
            summary = "A checkable cell with a background from its skin, an icon and a text; each "
                .. "full press flips it and sends EVENT_PACKAGECELL_CHECKED or "
                .. "EVENT_PACKAGECELL_UNCHECKED. It also has the methods of gui.Widget.",
            functions = {
                {"setIconPos", "cell:setIconPos(x, y [, scaled])",
                 "Offsets the icon inside the cell; also takes one gui.UIPoint."},
                {"setTextPos", "cell:setTextPos(x, y [, scaled])",
                 "Offsets the text inside the cell; also takes one gui.UIPoint."},
                {"setTextImage", "cell:setTextImage(labelImage)",
                 "Sets the gui.LabelImage of the text, aligned left and top; nil for none."},
                {"getTextImage", "cell:getTextImage() -> gui.LabelImage | nil",
                 "The text's image; nil for none."},
                {"setIconImage", "cell:setIconImage(image)",
                 "Sets the icon gui.Image; nil for none."},
                {"getIconImage", "cell:getIconImage() -> gui.Image | nil",
                 "The icon image; nil for none."},
            },
        },
        {
            name = "gui.ProgressBar",
            summary = "A background image and a fill image cut to a share of the width. It also "
                .. "has the methods of gui.Widget.",
            functions = {
                {"setProgress", "bar:setProgress(image)", "Sets the fill gui.Image; nil for none."},
                {"setBackground", "bar:setBackground(image)",
                 "Sets the background gui.Image; nil for none."},
                {"getPercent", "bar:getPercent() -> number", "The filled share, 0 to 1."},
                {"setPercent", "bar:setPercent(share)",
                 "Sets the filled share, limited to 0 to 1, and sends "
                     .. "EVENT_PROGERSSBAR_PERCENT_CHANGED even when it did not change."},
            },
        },
        {
            name = "gui.ListBox",
            summary = "A vertical list of item widgets kept in tagged lists (tag 0 holds every "
                .. "item), of which one is shown. It also has the methods of gui.StaticImage.",
            functions = {
                {"pushBack", "list:pushBack(item [, tag])",
                 "Appends the widget to the tag's list (default 0) and to tag 0; nil, a widget "
                     .. "another parent holds or one without height does nothing."},
                {"showTag", "list:showTag(tag)", "Shows the tag's list."},
                {"scrollToBegin", "list:scrollToBegin()", "Scrolls to the first item."},
                {"scrollToEnd", "list:scrollToEnd()", "Scrolls to the last item."},
                {"getCount", "list:getCount(tag) -> integer",
                 "The number of items in the tag's list."},
                {"setCount", "list:setCount(tag, count)",
                 "Keeps only the last count items of the tag's list (a negative count as 0)."},
            },
        },
        {
            name = "gui.ComboBox",
            summary = "A text button kept for combo boxes; it holds no list. It also has the "
                .. "methods of gui.TextButton.",
            functions = {
                {"getListBox", "comboBox:getListBox() -> nil",
                 "Always nil: the combo box keeps no list box."},
                {"setListBox", "comboBox:setListBox(listBox)", "Does nothing."},
            },
        },
        {
            name = "gui.TabNavigator",
            summary = "Tabs: radio buttons paired with panels; checking a button shows its panel. "
                .. "Pages count from 0. It also has the methods of gui.StaticImage.",
            functions = {
                {"addPage", "navigator:addPage(button, panel)",
                 "Adds a page of the gui.RadioButton and the gui.Panel; nothing when either is "
                     .. "nil. The first page shows at once."},
                {"showPage", "navigator:showPage(index)",
                 "Checks the page's button (from 0); its panel shows when the button's event is "
                     .. "delivered."},
            },
        },
        {
            name = "gui.PageList",
            summary = "A row of full-size page frames, one shown at a time, browsed by horizontal "
                .. "swipes or by calls. Pages count from 1. Sends EVENT_PAGELIST_PAGEUPDATE the "
                .. "first time a page shows and EVENT_PAGELIST_PAGEIDX_CHANGED when the current "
                .. "page changes. It also has the methods of gui.Widget.",
            functions = {
                {"setCount", "pages:setCount(count)",
                 "The pages in use, at most the number of frames; the current page stays within "
                     .. "them."},
                {"getCount", "pages:getCount() -> integer", "The pages in use."},
                {"setMaxCount", "pages:setMaxCount(count)",
                 "Makes the page frames (named \"framePage00\", ...) on the first call with a "
                     .. "positive count; later calls change nothing."},
                {"getMaxCount", "pages:getMaxCount() -> integer", "The number of page frames."},
                {"setPageIdx", "pages:setPageIdx(page)", "Shows the page."},
                {"getPageIdx", "pages:getPageIdx() -> integer",
                 "The current page; 0 before a page was shown."},
                {"getFrame", "pages:getFrame(page) -> gui.Frame | nil",
                 "The page's frame; nil outside the frames."},
                {"setScrollSpeed", "pages:setScrollSpeed(speed)", "The speed of the page slides."},
                {"getUpdateIdx", "pages:getUpdateIdx() -> integer",
                 "The page of the last EVENT_PAGELIST_PAGEUPDATE; -1 before the first."},
                {"rollForward", "pages:rollForward()",
                 "Slides to the next page; nothing at the end or during a slide."},
                {"rollBackward", "pages:rollBackward()",
                 "Slides to the previous page; nothing at the start or during a slide."},
            },
        },
        {
            name = "gui.RichTile",
            summary = "A fixed grid of selectable cells that all exist at once; each cell is a "
                .. "gui.Frame the script fills. Cells count from 1. It also has the methods of "
                .. "gui.Widget.",
            functions = {
                {"cellInfo",
                 "tile:cellInfo(rows, cols, gapX, gapY, cellWidth, cellHeight [, scaled])",
                 "Lays the grid out and removes every cell, leaving empty slots for setupCell; "
                     .. "sizes are in design units when scaled (default true). Too many slots, "
                     .. "or rows or columns below 1, make no slots."},
                {"getCount", "tile:getCount() -> integer", "The cells in use."},
                {"setCount", "tile:setCount(count)",
                 "Sets the cells in use: new cells go to the set-up handler, cells beyond the "
                     .. "count hide and the selection clears. Negative counts and counts beyond "
                     .. "the slots change nothing."},
                {"getFrame", "tile:getFrame(cell) -> gui.Frame | nil",
                 "The cell's frame; nil outside the slots or for an empty one."},
                {"getRows", "tile:getRows() -> integer", "The rows given to cellInfo."},
                {"getCols", "tile:getCols() -> integer", "The columns given to cellInfo."},
                {"getSelectIdx", "tile:getSelectIdx() -> integer",
                 "The selected cell; 0 for none."},
                {"setSelectIdx", "tile:setSelectIdx(cell)",
                 "Selects the cell; one outside the slots clears the selection. Sends no event."},
                {"setupCell", "tile:setupCell(handler)",
                 "Puts a new cell in every slot without calling the handler and keeps the "
                     .. "function for the cells setCount adds; any other value stands for none."},
            },
        },
        {
            name = "gui.RichList",
            summary = "A scrolling grid that shows many items with only the cells that fit: when "
                .. "it scrolls, cells that left the view show other items and "
                .. "EVENT_RICHLIST_CELLUPDATE tells which. A touch selects a cell "
                .. "(EVENT_RICHLIST_SELECTIDX_CHANGED). Give it a scroll bar before cellInfo; "
                .. "items and cells count from 1. It also has the methods of gui.Widget.",
            functions = {
                {"cellInfo", "list:cellInfo(gapX, gapY, cellWidth, cellHeight [, scaled])",
                 "Lays the grid out for the widget's size and removes the cells; nothing without "
                     .. "a scroll bar or for sizes that do not fit."},
                {"getCount", "list:getCount() -> integer", "The number of items."},
                {"setMaxCount", "list:setMaxCount(count)",
                 "Sets the number of items; the scroll range and the cells in use follow."},
                {"getFrame", "list:getFrame(cell) -> gui.Frame | nil",
                 "The cell's frame; nil outside the slots or for an empty one."},
                {"getRows", "list:getRows() -> integer", "The rows of cells."},
                {"getCols", "list:getCols() -> integer", "The columns of cells."},
                {"getSelectIdx", "list:getSelectIdx() -> integer",
                 "The selected item; 0 for none."},
                {"setSelectIdx", "list:setSelectIdx(item)",
                 "Selects the item, sending EVENT_RICHLIST_SELECTIDX_CHANGED when the selected "
                     .. "cell changes; 0 or less clears the selection."},
                {"setupCell", "list:setupCell()",
                 "Puts a new cell in every slot, then sets the item count to 0."},
                {"getUpdateIdx", "list:getUpdateIdx() -> item, cell",
                 "The item and the cell of the last EVENT_RICHLIST_CELLUPDATE."},
                {"idx2CellIdx", "list:idx2CellIdx(item) -> integer",
                 "The cell showing the item; 0 when none does."},
                {"insert", "list:insert(item)",
                 "Adds one item at the position (1 to count + 1); only the count changes."},
                {"remove", "list:remove(item)",
                 "Removes the item at the position; only the count changes."},
                {"pushBack", "list:pushBack()", "Adds one item at the end."},
                {"popBack", "list:popBack()", "Removes the last item."},
                {"scrollToBegin", "list:scrollToBegin()", "Scrolls to the first item."},
                {"scrollToEnd", "list:scrollToEnd()", "Scrolls to the last item."},
            },
        },
        {
            name = "gui.RichText",
            summary = "Styled text runs, inline images and labels from a small XML markup, "
                .. "wrapped at the widget's width; the height grows with the content. It also has "
                .. "the methods of gui.Widget.",
            functions = {
                {"append", "richText:append(markup)",
                 "Adds the content of the markup (\"text\", \"label\", \"r\"/\"R\" line breaks "
                     .. "and \"image\" elements, styled by the gui.loadTextFormat formats and "
                     .. "the gui.registerRichTextImage images); a syntax error is logged and "
                     .. "adds nothing."},
                {"append", "richText:append(widget [, align])",
                 "Places the widget on the flow: align 1 at the left, 2 at the right, 3 centred, "
                     .. "anything else (default 0) at the cursor. nil, a widget with a parent or "
                     .. "an ancestor does nothing."},
                {"clear", "richText:clear()", "Removes all content; the size stays."},
                {"getTextWidth", "richText:getTextWidth([scaled]) -> integer",
                 "The widget's width when the content wraps, else the width of the one line."},
                {"setLineSpacing", "richText:setLineSpacing(spacing)",
                 "The space between lines, in design units."},
                {"getLineSpacing", "richText:getLineSpacing() -> integer",
                 "The space between lines, in screen units."},
            },
        },
    },
    listeners = {
        {"gui.Widget:addEventListener", "handler(eventId, origin, target)",
         receives = {
             {"eventId", "integer", "the event, one of the gui.EVENT_ constants"},
             {"origin", "userdata",
              "the widget the event happened on, as a bare pointer (gui.castWidget makes it a "
                  .. "handle)"},
             {"target", "userdata",
              "the widget whose listener runs, as a bare pointer: the origin or one of its "
                  .. "ancestors"},
         },
         when = "Called once per frame, in the widget node's update, for each event queued on "
             .. "the widget; an event a widget raises itself then goes up to each ancestor in "
             .. "turn. Rich list, page list, label and edit box events are called at once. "
             .. "Results are ignored."},
        {"gui.WidgetNode:addEventListener", "handler(eventId, origin, target)",
         receives = {
             {"eventId", "integer", "the event, one of the gui.EVENT_ constants"},
             {"origin", "userdata", "the widget the event happened on, as a bare pointer"},
             {"target", "userdata", "the node's root widget, as a bare pointer"},
         },
         when = "As gui.Widget:addEventListener on the node's root widget, which hears the "
             .. "events of every widget of the tree."},
        {"gui.RichTile:setupCell", "handler(frame, cell)",
         receives = {
             {"frame", "gui.Frame", "the new cell's frame, to fill with widgets"},
             {"cell", "integer", "the cell's position, from 1"},
         },
         when = "Called from tile:setCount for each cell the tile grows by."},
    },
}
