-- The extension edit box through the Engine2d module: a script handler hearing the editing
-- events, handler replacement and release, the constants, and the names in argument and self
-- errors. The view is 480 × 320 points; typeText types through the input method.

-- A 200 × 40 box centred in a running scene.
local function boxScene()
    local box = SGEditBox:create(SGSize(200, 40), SGScale9Sprite:create())
    box:setPosition(sgp(240, 160))
    local scene = SGScene:create()
    scene:addChild(box)
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    return box
end

test("the constants of the keyboard, input modes and flags", function()
    local expected = {
        kKeyboardReturnTypeDefault = 0, kKeyboardReturnTypeDone = 1, kKeyboardReturnTypeSend = 2,
        kKeyboardReturnTypeSearch = 3, kKeyboardReturnTypeGo = 4, kEditBoxInputModeAny = 0,
        kEditBoxInputModeEmailAddr = 1, kEditBoxInputModeNumeric = 2,
        kEditBoxInputModePhoneNumber = 3, kEditBoxInputModeUrl = 4, kEditBoxInputModeDecimal = 5,
        kEditBoxInputModeSingleLine = 6, kEditBoxInputFlagPassword = 0,
        kEditBoxInputFlagSensitive = 1, kEditBoxInputFlagInitialCapsWord = 2,
        kEditBoxInputFlagInitialCapsSentence = 3, kEditBoxInputFlagInitialCapsAllCharacters = 4,
    }
    for name, value in pairs(expected) do
        expect_eq(_G[name], value, name)
    end
end)

test("a tapped box sends began, changed, the return event and ended to its handler", function()
    local box = boxScene()
    expect_eq(tolua.type(box), "SGEditBox", "type")
    expect_eq(box:getText(), "", "a new box has the empty text")
    expect_eq(box:getMaxLength(), 0, "max length")
    local events = {}
    box:registerScriptEditBoxHandler(function(name, sender)
        events[#events + 1] = name
        expect_eq(sender, box, "the box itself")
    end)
    box:setReturnType(kKeyboardReturnTypeSearch)
    expect_eq(box:getReturnType(), kKeyboardReturnTypeSearch, "return type")
    tap(240, 160)
    typeText("o")
    typeText("k")
    typeText("\n")
    expect_eq(table.concat(events, ","), "began,changed,changed,returnSearch,ended", "events")
    expect_eq(box:getText(), "ok", "typed text")

    events = {}
    box:setReturnType(kKeyboardReturnTypeDefault)
    tap(240, 160)
    typeText("\n")
    expect_eq(table.concat(events, ","), "began,return,ended", "default return type")
end)

test("max length, placeholder and text setters", function()
    local box = boxScene()
    box:setPlaceHolder("Your name")
    expect_eq(box:getPlaceHolder(), "Your name", "placeholder")
    box:setMaxLength(3)
    expect_eq(box:getMaxLength(), 3, "max length")
    tap(240, 160)
    typeText("a")
    typeText("b")
    typeText("c")
    typeText("d")
    typeText("\n")
    expect_eq(box:getText(), "abc", "typing stops at the limit")
    box:setText("set")
    expect_eq(box:getText(), "set", "set text")
    box:setInputMode(kEditBoxInputModeNumeric)
    box:setInputFlag(kEditBoxInputFlagPassword)
    box:setFont("DejaVu Sans", 14)
    box:setFontName("DejaVu Sans")
    box:setFontSize(16)
    box:setFontColor(sgc3(10, 20, 30))
    box:setPlaceholderFont("DejaVu Sans", 12)
    box:setPlaceholderFontName("DejaVu Sans")
    box:setPlaceholderFontSize(12)
    box:setPlaceholderFontColor(sgc3(1, 2, 3))
    expect_eq(box:getText(), "set", "the text stays")
end)

test("a replaced handler is released and hears nothing; removing releases it", function()
    local box = boxScene()
    local before = stored_handler_count()
    local first, second = 0, 0
    box:addEditBoxEventListener(function() first = first + 1 end)
    box:registerScriptEditBoxHandler(function() second = second + 1 end)
    expect_eq(stored_handler_count(), before + 1, "the first function is released")
    tap(240, 160)
    typeText("\n")
    expect_eq(first, 0, "the first hears nothing")
    expect_eq(second, 3, "the second hears began, return and ended")

    box:removeEditBoxEventListener()
    expect_eq(stored_handler_count(), before, "removed")
    box:unregisterScriptEditBoxHandler()
    expect_eq(stored_handler_count(), before, "unregistering again does nothing")
    tap(240, 160)
    typeText("\n")
    expect_eq(second, 3, "nobody hears")
end)

test("a box that dies releases its handler", function()
    local before = stored_handler_count()
    local box = SGEditBox:create(SGSize(100, 30), SGScale9Sprite:create())
    box:retain()
    box:registerScriptEditBoxHandler(function() end)
    expect_eq(stored_handler_count(), before + 1, "stored")
    box:release()
    tick(0.1)
    expect_eq(stored_handler_count(), before, "released with the box")
end)

test("argument and self errors name the function", function()
    local box = SGEditBox:create(SGSize(100, 30), SGScale9Sprite:create())
    expect_eq(error_of(function() box:registerScriptEditBoxHandler("no function") end),
              argument_error("registerScriptEditBoxHandler", 2, "string", "[not function]"),
              "a string is no handler")
    expect_error(function() box:addEditBoxEventListener(nil) end,
                 "error in function 'addEditBoxEventListener'.", "nil is no handler")
    expect_error(function() box:registerScriptEditBoxHandler(function() end, 1) end,
                 "error in function 'registerScriptEditBoxHandler'.", "nothing may follow")
    expect_error(function() box.setText(nil, "x") end, "invalid 'self' in function 'setText'",
                 "setText without self")
    expect_error(function() box:setText() end, "error in function 'setText'.", "no text")
    expect_error(function() box.addEditBoxEventListener(nil, function() end) end,
                 "invalid 'self' in function 'registerScriptEditBoxHandler'",
                 "the second name reports the native operation")
    expect_error(function() box.removeEditBoxEventListener(nil) end,
                 "invalid 'self' in function 'unregisterScriptEditBoxHandler'",
                 "the second name of unregister")
    expect_error(function() SGEditBox:create(nil, SGScale9Sprite:create()) end,
                 "error in function 'create'.", "the size is required")
    expect_eq(SGEditBox:create(SGSize(10, 10), nil), nil, "no background gives nil")
end)
