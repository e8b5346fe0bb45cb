-- Extension controls through the Engine2d module: script handlers of control events, value
-- controls, the colour utilities and the argument errors. The view is 480 × 320 points.

local function buttonScene()
    local button = SGControlButton:create("Deal", "DejaVu Sans", 20)
    button:setPosition(sgp(240, 160))
    local scene = SGScene:create()
    scene:addChild(button)
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    return button
end

test("a tapped button runs its handlers with the empty string and itself", function()
    local button = buttonScene()
    expect_eq(tolua.type(button), "SGControlButton", "type")
    local calls = {}
    for _, event in ipairs({SGControlEventTouchDown, SGControlEventTouchUpInside}) do
        button:addHandleOfControlEvent(function(name, sender)
            calls[#calls + 1] = {event, name, sender}
        end, event)
    end
    tap(240, 160)
    expect_eq(#calls, 2, "down and up")
    expect_eq(calls[1][1], SGControlEventTouchDown, "down first")
    expect_eq(calls[2][1], SGControlEventTouchUpInside, "then up inside")
    expect_eq(calls[1][2], "", "the empty event name")
    expect_eq(calls[1][3], button, "the button itself")

    button:removeHandleOfControlEvent(SGControlEventTouchDown)
    tap(240, 160)
    expect_eq(#calls, 3, "only the up handler is left")
    button:setEnabled(false)
    expect_eq(button:getState(), SGControlStateDisabled, "disabled state")
    tap(240, 160)
    expect_eq(#calls, 3, "a disabled button sends nothing")
end)

test("a button's titles, margins and preferred size", function()
    local button = SGControlButton:create("Deal", "DejaVu Sans", 20)
    expect_eq(button:getCurrentTitle():getCString(), "Deal", "title")
    button:setTitleForState(SGString:create("Held"), SGControlStateHighlighted)
    expect_eq(button:getTitleForState(SGControlStateHighlighted):getCString(), "Held", "held")
    expect_eq(button:getTitleForState(SGControlStateSelected):getCString(), "Deal", "fallback")
    button:setPreferredSize(SGSize(200, 60))
    expect_eq(button:getBackgroundSprite():getContentSize().width, 200, "preferred width")
    button:setMargins(20, 5)
    expect_eq(button:getHorizontalOrigin(), 20, "horizontal margin")
    expect_eq(button:getTitleTTFForState(SGControlStateNormal), "DejaVu Sans", "font")
end)

test("the stepper steps and wraps; value changes reach a handler", function()
    local minus, plus = SGSprite:create(), SGSprite:create()
    minus:setTextureRect(SGRect(0, 0, 40, 30))
    plus:setTextureRect(SGRect(0, 0, 40, 30))
    local stepper = SGControlStepper:create(minus, plus)
    local values = {}
    stepper:addHandleOfControlEvent(function(_, sender)
        values[#values + 1] = sender:getValue()
    end, SGControlEventValueChanged)
    stepper:setValue(100)
    stepper:setValue(101)
    stepper:setWraps(true)
    stepper:setValue(101)
    expect_eq(table.concat(values, ","), "100,100,100,0", "clamped, then wrapped")
    expect_true(stepper:isContinuous(), "continuous")
end)

test("the rectangle union covers both", function()
    local union = SGControlUtils:SGRectUnion(SGRect(0, 0, 10, 10), SGRect(20, 5, 10, 10))
    expect_eq(union.size.width, 30, "union width")
    expect_eq(union.size.height, 15, "union height")
    expect_eq(type(SGControlUtils.HSVfromRGB), "function", "HSVfromRGB")
    expect_eq(type(SGControlUtils.RGBfromHSV), "function", "RGBfromHSV")
end)

test("argument errors name the function", function()
    local button = SGControlButton:create()
    expect_error(function() button:addHandleOfControlEvent("not a function", 1) end,
                 "error in function 'addHandleOfControlEvent'.", "a string is no handler")
    expect_error(function() SGControlSlider:create(1, 2) end, "error in function 'create'.",
                 "numbers are no sprites")
    expect_eq(SGControlSlider:create("missing.png", "missing.png", "missing.png"), nil,
              "missing images give nil")
    -- Overloads are tried shortest first; the longest form reports a call no form takes.
    expect_eq(error_of(function() SGControlButton:create("Deal") end),
              argument_error("create", 3, "[no object]", "string"), "button title alone")
    expect_eq(error_of(function() SGScale9Sprite:create("a.png", nil) end),
              argument_error("create", 3, "nil", "value"), "nine-slice nil rect")
    expect_eq(error_of(function() SGScale9Sprite:createWithSpriteFrame(nil, nil) end),
              argument_error("createWithSpriteFrame", 3, "nil", "value"), "nil insets")
    expect_eq(error_of(function() SGScale9Sprite:createWithSpriteFrameName("a", nil) end),
              argument_error("createWithSpriteFrameName", 3, "nil", "value"), "nil insets")
end)

test("controls are layers to scripts; the layer functions refuse what is no layer", function()
    local button = SGControlButton:create()
    expect_true(getmetatable(getmetatable(SGControl)) == getmetatable(SGLayer), "base SGLayer")
    expect_true(button.isKeypadEnabled == SGLayer.isKeypadEnabled, "layer functions found")
    expect_eq(error_of(function() button:setKeypadEnabled(true) end),
              "invalid 'self' in function 'setKeypadEnabled'", "a control is no engine layer")
    expect_eq(error_of(function() button:isAccelerometerEnabled() end),
              "invalid 'self' in function 'isAccelerometerEnabled'", "getter")
    SGLayerMultiplex:createWithLayer(SGLayer:create()):addLayer(button)
    expect_eq(SGLayerMultiplex:createWithLayer(button), nil, "a control makes no multiplex")
end)
