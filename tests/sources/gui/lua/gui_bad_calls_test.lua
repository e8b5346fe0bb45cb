-- Every method and module function of the gui module called with selves and arguments no
-- script should pass: each call works or raises an error that names the function, and the
-- program lives on.

local kFolder = debug.getinfo(1, "S").source:match("^@(.*/)")
dofile(kFolder .. "../../../support/lua/bad_calls_helper.lua")

local kClasses = {
    "gui.Texture", "gui.Skin", "gui.Image", "gui.TextImage", "gui.LabelImage", "gui.WidgetNode",
    "gui.Widget", "gui.Button", "gui.IconButton", "gui.TextButton", "gui.CheckBox",
    "gui.RadioButton", "gui.StaticImage", "gui.Panel", "gui.Frame", "gui.Label", "gui.EditBox",
    "gui.PackageCell", "gui.ProgressBar", "gui.ListBox", "gui.ComboBox", "gui.TabNavigator",
    "gui.RichTile", "gui.RichList", "gui.PageList", "gui.RichText", "gui.Holder",
}

-- A handle whose object the script released by calling __gc itself.
local function released(handle)
    getmetatable(handle).__gc(handle)
    return handle
end

-- Argument lists no function takes: nothing, nils, and values of every wrong kind.
local function wrongArgumentLists()
    local light = gui.matrix_new()
    gui.matrix_del(light)
    return {
        {},
        {n = 7},
        {"x", "x", "x", "x", "x", "x", "x"},
        {{}, {}, {}, {}, {}, {}, {}},
        {true, false, true, false, true, false, true},
        {print, print, print, print},
        {released(gui.createWidget()), released(gui.createTextImage()), released(gui.createSkin())},
        {gui.newUIPoint(), gui.newPixmap(), gui.newRGBAColor()},
        {light, light, light, light},
        {-1, 1e12, -1e12, 0 / 0, 1 / 0, -1, 7},
    }
end

test("every class method refuses a nil, released or foreign self by name", function()
    local badSelves = {
        released(gui.createWidget()), released(gui.createTextButton()),
        released(gui.createTexture("none.png")), gui.createSkin(), gui.newUIPoint(1, 2), 42, "x",
    }
    for _, className in ipairs(kClasses) do
        local methods = gui.getMetatable(className).__index
        expect_eq(table.concat(calls_not_naming_themselves(methods, badSelves), "\n"), "",
                  className)
        expect_eq(table.concat(calls_not_naming_themselves(methods, badSelves, "x", {}), "\n"),
                  "", className .. " with arguments")
    end
    expect_eq(error_of(function() gui.createWidget().getName(badSelves[1]) end),
              "invalid 'self' in function 'getName' (the gui.Widget was freed)")
end)

test("every class method on a live object checks its arguments by name", function()
    local objects = {
        gui.createTexture("none.png"), gui.createAnimTexture(2, 4, 4), gui.createSkin(),
        gui.createImage(), gui.createTextImage(), gui.createLabelImage(), gui.createWidgetNode(),
    }
    for _, create in ipairs({"createWidget", "createButton", "createIconButton",
                             "createTextButton", "createCheckBox", "createRadioButton",
                             "createStaticImage", "createPanel", "createFrame", "createLabel",
                             "createEditBox", "createPackageCell", "createProgressBar",
                             "createListBox", "createComboBox", "createTabNavigator",
                             "createRichTile", "createRichList", "createPageList",
                             "createRichText", "createHolder"}) do
        objects[#objects + 1] = gui[create]()
    end
    for _, object in ipairs(objects) do
        local methods = {}
        for _, className in ipairs(kClasses) do
            for name, fn in pairs(gui.getMetatable(className).__index) do
                if object[name] == fn then
                    methods[name] = fn
                end
            end
        end
        expect_eq(functions_not_naming_themselves(bound_methods(methods, object),
                                                  wrongArgumentLists()), "", tostring(object))
        run_frame()
    end
end)

test("every module function checks its arguments by name", function()
    local functions = {}
    for name, fn in pairs(gui) do
        -- uninit would take the fixture's font and textures away from the tests after this.
        if type(fn) == "function" and name ~= "uninit" then
            functions[name] = fn
        end
    end
    -- Nothing but matrix_del frees a matrix: those the sweep makes are freed after it.
    local made = {}
    functions.matrix_new = function(...)
        made[#made + 1] = gui.matrix_new(...)
        return made[#made]
    end
    expect_eq(functions_not_naming_themselves(functions, wrongArgumentLists()), "")
    for _, matrix in ipairs(made) do
        gui.matrix_del(matrix)
    end
    expect_eq(error_of(function() gui.matrix_identity(gui.newUIPoint()) end),
              "bad argument #1 to 'matrix_identity' (matrix expected, got userdata)")
    expect_eq(gui.castWidget(nil, "gui.Pixmap"), nil, "a cast of nothing to a value type")
end)

test("a released handle and a freed matrix leave no dangling pointer", function()
    local widget = gui.createWidget()
    local skin = gui.createSkin()
    widget:setSkin(skin)
    released(skin)
    released(skin)
    expect_eq(error_of(function() skin:getStateImage(1) end),
              "invalid 'self' in function 'getStateImage' (the gui.Skin was freed)")
    expect_eq(error_of(function() widget:setSkin(skin) end),
              "bad argument #1 to 'setSkin' (gui.Skin expected, got userdata)")
    expect_true(widget:getSkin() ~= nil, "the widget keeps its own reference")

    local matrix = gui.matrix_new()
    gui.matrix_identity(matrix)
    gui.matrix_transform_2d(matrix, 5, 6)
    widget:setLocalMatrix(matrix)
    test_node():addWidget(widget)
    gui.matrix_del(matrix)
    run_frame()
    local kept = widget:getLocalMatrix()
    expect_true(kept ~= matrix, "the widget draws with its own copy")
    expect_eq(select(13, matrix_values(kept)), 5)
    expect_error(function() gui.matrix_del(matrix) end, "'matrix_del'")
    expect_error(function() widget:setLocalMatrix(matrix) end, "'setLocalMatrix'")
end)

-- A widget getter called with self alone remembers the class it accepted last; each self is
-- still checked: the second round meets the remembered classes.
test("a widget getter with self alone checks every self", function()
    local widget, button = gui.createWidget(), gui.createButton()
    widget:setSize(4, 6, false)
    for round = 1, 2 do
        expect_list({widget:getSize(false)}, {4, 6}, "the flag given, round " .. round)
        expect_list({widget:getSize()}, {widget:getSize(true)}, "self alone, round " .. round)
        expect_eq(select("#", button:getSize()), 2, "a button, round " .. round)
        expect_eq(error_of(function() widget.getSize(released(gui.createWidget())) end),
                  "invalid 'self' in function 'getSize' (the gui.Widget was freed)",
                  "a released widget, round " .. round)
        expect_error(function() widget.getSize(gui.createSkin()) end, "'getSize'",
                     "a skin, round " .. round)
        expect_error(function() widget.getSize(gui.newUIPoint(1, 2)) end, "'getSize'",
                     "a value, round " .. round)
        -- A freed matrix: a light userdata the getter must not read, whatever its metatable.
        local light = gui.matrix_new()
        gui.matrix_del(light)
        debug.setmetatable(light, getmetatable(widget))
        local isCalled, message = pcall(function() return light:getSize() end)
        debug.setmetatable(light, nil)
        expect_eq(isCalled, false, "a light userdata under a widget's metatable, round " .. round)
        expect_true(message:find("'getSize'", 1, true) ~= nil, message)
    end
end)
