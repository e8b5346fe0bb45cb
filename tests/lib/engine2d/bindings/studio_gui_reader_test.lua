-- The Studio module's GUI reader through the real host: the card dialog read from its JSON and
-- its CSB file (written beside the test by uiwriter), its widgets found by name and tag, its
-- "open" action played, stopped and played again by name, and wrong calls refused without harm.

local showScene = dofile(SCRIPT_DIR .. "/show_scene.lua")

test("the shared reader reads both forms of a UI file", function()
    local reader = GUIReader:shareReader()
    expect_eq(tolua.type(reader), "GUIReader")
    expect_eq(GUIReader:shareReader(), reader, "the same reader")
    for _, read in ipairs({
        function() return reader:widgetFromJsonFile("card_dialog.json") end,
        function() return reader:widgetFromBinaryFile("card_dialog.csb") end,
    }) do
        local dialog = read()
        expect_true(dialog ~= nil, "a dialog")
        expect_eq(dialog:getChildrenCount(), 4, "title, text, numbers and the close button")
    end
end)

test("the file's action plays by its bare name", function()
    local dialog = GUIReader:shareReader():widgetFromJsonFile("card_dialog.json")
    local scene = SGScene:create()
    scene:addChild(dialog)
    SGDirector:sharedDirector():runWithScene(scene)
    drawFrame()
    local open = ActionManager:shareManager():playActionByName("card_dialog.json", "open")
    expect_eq(tolua.type(open), "ActionObject")
    expect_eq(open:isPlaying(), true)
    for _ = 1, 30 do
        drawFrame()
    end
    expect_eq(open:isPlaying(), false, "the run has ended")
    ActionManager:purge()
end)

test("the dialog's widgets are found by name and by tag", function()
    local dialog = GUIReader:shareReader():widgetFromJsonFile("card_dialog.json")
    local close = UIHelper:seekWidgetByName(dialog, "close")
    expect_eq(tolua.type(close), "Layout")
    expect_eq(close:getTag(), 5)
    local closeText = UIHelper:seekWidgetByName(dialog, "close text")
    expect_eq(tolua.type(closeText), "Label", "a grandchild")
    expect_eq(closeText:getStringValue(), "Close")
    expect_eq(UIHelper:seekWidgetByTag(dialog, 6), closeText)
    expect_eq(UIHelper:seekWidgetByTag(dialog, 1), dialog, "the root itself")
    expect_eq(UIHelper:seekWidgetByName(dialog, "Close"), nil, "names match case and all")
    expect_eq(UIHelper:seekWidgetByTag(dialog, 99), nil)
    expect_eq(UIHelper:seekWidgetByName(nil, "close"), nil)

    local group = TouchGroup:create()
    group:addWidget(dialog)
    expect_eq(group:getWidgetByName("card dialog"), dialog)
    expect_eq(group:getWidgetByName("title"):getStringValue(), "Card")
    expect_eq(group:getWidgetByName("close text"), closeText)
    expect_eq(group:getWidgetByName("missing"), nil)
end)

test("the action stops by name where it stands and plays again", function()
    local dialog = GUIReader:shareReader():widgetFromJsonFile("card_dialog.json")
    local scene = SGScene:create()
    local group = TouchGroup:create()
    group:addWidget(dialog)
    scene:addChild(group)
    showScene(scene)
    local manager = ActionManager:shareManager()
    local open = manager:playActionByName("card_dialog.json", "open")
    drawFrame()
    drawFrame()
    local y = dialog:getPositionY()
    expect_true(y > -20 and y < 0, "part way up: " .. y)

    local found = manager:getActionByName("card_dialog.json", "open")
    expect_eq(found, open)
    found:stop()
    expect_eq(open:isPlaying(), false)
    for _ = 1, 10 do
        drawFrame()
    end
    expect_eq(dialog:getPositionY(), y, "still where the stop left it")

    expect_eq(manager:playActionByName("card_dialog.json", "open"), open)
    expect_eq(open:isPlaying(), true)
    drawFrame()
    expect_true(dialog:getPositionY() < y, "back down at the start")
    for _ = 1, 30 do
        drawFrame()
    end
    expect_eq(dialog:getPositionY(), 0, "in place")
    expect_eq(open:isPlaying(), false)
    ActionManager:purge()
end)

test("wrong calls", function()
    local reader = GUIReader:shareReader()
    expect_eq(reader:widgetFromJsonFile(nil), nil)
    expect_eq(reader:widgetFromBinaryFile(nil), nil)
    expect_eq(reader:widgetFromBinaryFile("card_dialog.json"), nil, "JSON is no CSB")
    expect_eq(reader:widgetFromBinaryFile("missing.csb"), nil)
    expect_error(function() GUIReader.widgetFromJsonFile(nil, "card_dialog.json") end,
                 "invalid 'self' in function 'widgetFromJsonFile'")
    expect_error(function() reader:widgetFromBinaryFile({}) end,
                 "error in function 'widgetFromBinaryFile'")
    expect_error(function() GUIReader.widgetFromJsonFile(ActionManager:shareManager(), "a") end,
                 "error in function 'widgetFromJsonFile'")
end)
