-- The Studio module's GUI reader through the real host: the card dialog read from its JSON and
-- its CSB file (written beside the test by uiwriter), its "open" action played by name, and
-- wrong calls refused without harm.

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

run_tests()
