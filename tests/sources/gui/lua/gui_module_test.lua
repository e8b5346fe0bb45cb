-- The gui module's registration, value types, constants, handles and matrices.

test("the module holds its functions and constants", function()
    local functions = {
        "toSGPoint", "import", "setScaleFactor", "setHitDelta", "setRootWidgetRect",
        "getRootWidgetRect", "getRootWidgetSize", "getRootWidgetPos", "setGuiFps", "getGuiFps",
        "setFontCacheSize", "getFontCacheCount", "init", "uninit", "createAnimTexture",
        "createTexture", "findTexture", "addTexture", "createSkin", "createImage",
        "createColorImage", "createScale9Image", "createTextImage", "createLabelImage",
        "createActionNode", "createResetAction", "castWidget", "getMetatable", "getWidgetName",
        "getUserData", "hasStateImage", "matrix_new", "matrix_del", "matrix_identity",
        "matrix_transform_2d", "matrix_scale_2d", "matrix_rotation_2d", "matrix_mult4x4",
        "newUIPoint", "newUISize", "newPixmap", "newAtlasmap", "newSquare", "newRGBAColor",
        "createWidgetNode", "createWidget", "createButton", "createIconButton",
        "createTextButton", "createCheckBox", "createRadioButton", "createStaticImage",
        "createPanel", "createFrame", "createLabel", "createEditBox", "createPackageCell",
        "createProgressBar", "createListBox", "createComboBox", "createHolder",
    }
    for _, name in ipairs(functions) do
        expect_eq(type(gui[name]), "function", name)
    end
    expect_eq(gui.ip_manual, 4)
    expect_eq(gui.ha_right, 2)
    expect_eq(gui.va_bottom, 2)
    expect_eq(gui.EVENT_TOUCH_BEGAN, 1)
    expect_eq(gui.EVENT_PROGERSSBAR_PERCENT_CHANGED, 13)
    expect_eq(gui.EVENT_EDITBOX_keyboardDidHide, 24)
    expect_eq(gui.EVENT_LABEL_RESIZE, 25)
    expect_eq(gui.SKIN_STATE_BUTTON_DISABLED, 0)
    expect_eq(gui.SKIN_STATE_BUTTON_ICO_DOWN, 7)
    expect_eq(gui.SKIN_STATE_CHECKBOX_DISABLED, 1)
    expect_eq(gui.SKIN_STATE_RADIOBUTTON_ICO_CHECKED_HOVER, 12)
    expect_eq(gui.SKIN_STATE_RICHTILE_SELECTED_HOVER, 6)
    expect_eq(gui.ALIGN_CENTER.x, 0.5)
    expect_eq(gui.ALIGN_LEFT_BOTTOM.y, 1)
    expect_eq(gui.ALIGN_RIGHT_MIDDLE.x, 1)
end)

test("class metatables chain their method tables to the parent's", function()
    local button = gui.createTextButton()
    local own = gui.getMetatable("gui.TextButton").__index
    expect_eq(rawget(own, "setText") ~= nil, true, "own setText")
    expect_eq(rawget(own, "setIconPos"), nil, "setIconPos not own")
    expect_eq(button.setIconPos, rawget(gui.getMetatable("gui.IconButton").__index, "setIconPos"))
    expect_eq(button.enableScale, rawget(gui.getMetatable("gui.Button").__index, "enableScale"))
    expect_eq(button.setPosition, rawget(gui.getMetatable("gui.Widget").__index, "setPosition"))
    local check = gui.createCheckBox()
    expect_eq(next(gui.getMetatable("gui.CheckBox").__index), nil, "check box has no own methods")
    expect_eq(check.setText, button.setText)
    expect_eq(gui.getMetatable("gui.Nothing"), nil)
end)

test("a class metatable holds its collector and its method table, nothing else", function()
    for _, name in ipairs({"gui.Texture", "gui.Skin", "gui.Image", "gui.TextImage",
                           "gui.LabelImage", "gui.WidgetNode", "gui.Widget", "gui.Button",
                           "gui.IconButton", "gui.TextButton", "gui.CheckBox", "gui.RadioButton",
                           "gui.StaticImage", "gui.Panel", "gui.Frame", "gui.Label",
                           "gui.EditBox", "gui.PackageCell", "gui.ProgressBar", "gui.ListBox",
                           "gui.ComboBox", "gui.TabNavigator", "gui.RichTile", "gui.RichList",
                           "gui.PageList", "gui.RichText", "gui.Holder"}) do
        local keys = {}
        for key, value in pairs(gui.getMetatable(name)) do
            keys[#keys + 1] = key .. " " .. type(value)
        end
        table.sort(keys)
        expect_list(keys, {"__gc function", "__index table"}, name)
    end
end)

test("value types read and write their fields by the key's first letter", function()
    local point = gui.newUIPoint()
    expect_eq(point.x, 0)
    expect_eq(point.y, 0)
    point.x = 3
    expect_eq(point.xpos, 3)
    expect_error(function() return point.z end, "UIPoint_index")
    expect_error(function() point.z = 1 end, "UIPoint_newindex")
    expect_error(function() point.x = "a" end, "bad argument")
    local size = gui.newUISize(4, 5, 99)
    expect_eq(size.w + size.h, 9)
    expect_error(function() return size.x end, "UISize_index")
    local pixmap = gui.newPixmap(16, 32, 16, 32)
    expect_eq(pixmap.h, 32)
    expect_error(function() pixmap.w = "wide" end, "bad argument")
    expect_error(function() return pixmap.q end, "Pixmap_index")
    local square = gui.newSquare(1.9, -1.9)
    expect_eq(square.l, 1)
    expect_eq(square.r, -1)
    expect_error(function() square.q = 1 end, "Square_newindex")
    local atlas = gui.newAtlasmap()
    expect_list({atlas.l, atlas.t, atlas.r, atlas.b}, {0, 0, 1, 1})
    atlas = gui.newAtlasmap(pixmap, 64, 128)
    expect_list({atlas.l, atlas.t, atlas.r, atlas.b}, {0.25, 0.25, 0.5, 0.5})
    expect_error(function() return atlas.x end, "Atlasmap_index")
    expect_error(function() gui.newAtlasmap(gui.newUIPoint(), 1, 1) end, "gui.Pixmap expected")
    expect_eq(getmetatable(gui.newRGBAColor(1, 2, 3)), nil, "colours carry no metatable")
    expect_error(function() gui.newPixmap("x") end, "bad argument #1 to 'newPixmap'")
end)

test("settings round-trip", function()
    gui.setRootWidgetRect(1, 2, 300, 200)
    expect_list({gui.getRootWidgetRect()}, {1, 2, 300, 200})
    expect_list({gui.getRootWidgetSize()}, {300, 200})
    expect_list({gui.getRootWidgetPos()}, {1, 2})
    gui.setGuiFps(30)
    expect_eq(gui.getGuiFps(), 30)
    expect_eq(gui.getFontCacheCount(9), 0)
    expect_error(function() gui.setHitDelta() end, "bad argument #1 to 'setHitDelta'")
end)

test("handles: one reference each, nil for null, compared with equal", function()
    local widget = gui.createWidget()
    local parent = gui.createWidget()
    parent:addWidget(widget)
    local first = widget:getParent()
    local second = widget:getParent()
    expect_true(first ~= second, "two handles")
    expect_true(first:equal(second), "same object")
    expect_eq(first:equal(5), false)
    expect_eq(gui.createWidget():getParent(), nil)
    expect_eq(getmetatable(first), gui.getMetatable("gui.Widget"))
end)

test("object arguments and self are checked", function()
    local widget = gui.createWidget()
    local skin = gui.createSkin()
    expect_error(function() widget:addWidget(skin) end, "bad argument #1 to 'addWidget'")
    expect_error(function() gui.createTextButton().setText(widget, "x") end,
                 "bad argument #1 to 'setText'")
    expect_error(function() widget.setName(5, "x") end, "bad argument")
    expect_error(function() widget:setName() end, "bad argument")
    expect_error(function() widget:setVisible(1) end, "bad argument")
    expect_error(function() gui.createLabel():setTextImage(gui.createTextImage()) end,
                 "gui.LabelImage expected")
    local gc = getmetatable(widget).__gc
    expect_error(function() gc(widget, 1) end, "_obj_gc needs 1 args!")
end)

test("matrices: 2D transforms and an aliased product", function()
    local a = gui.matrix_new()
    local b = gui.matrix_new()
    gui.matrix_identity(a)
    gui.matrix_transform_2d(a, 10, 20)
    gui.matrix_identity(b)
    gui.matrix_scale_2d(b, 5, 5, 2, 3)
    gui.matrix_mult4x4(a, a, b)
    -- translate × scale about (5, 5): the scale's own translation (-5, -10) moved by (10, 20)
    local m = {matrix_values(a)}
    expect_list({m[1], m[6], m[13], m[14], m[16]}, {2, 3, 5, 10, 1}, "aliased product")
    local c = gui.matrix_new()
    gui.matrix_identity(c)
    gui.matrix_mult4x4(c, b, c)
    expect_list({matrix_values(c)}, {matrix_values(b)}, "product with the output on the right")
    gui.matrix_rotation_2d(c, 0, 0, 90)
    m = {matrix_values(c)}
    expect_true(math.abs(m[2] + 1) < 1e-6 and math.abs(m[5] - 1) < 1e-6, "rotation")
    gui.matrix_del(c)
    local widget = gui.createWidget()
    widget:setLocalMatrix(a)
    expect_eq(type(widget:getLocalMatrix()), "userdata")
    gui.matrix_del(a)
    gui.matrix_del(b)
    expect_eq(gui.createWidget():getLocalMatrix(), nil)
end)

test("import runs a file and gives its result", function()
    local path = TEST_TEMP_DIR .. "/imported.lua"
    local file = io.open(path, "w")
    file:write("return 42")
    file:close()
    expect_eq(gui.import(path), 42)
    file = io.open(path, "w")
    file:write("return (")
    file:close()
    expect_eq(gui.import(path), path)
    expect_eq(select("#", gui.import(TEST_TEMP_DIR .. "/none.lua")), 0)
end)
