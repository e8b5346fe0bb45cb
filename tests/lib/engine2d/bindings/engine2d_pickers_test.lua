-- Colour pickers through the Engine2d module, drawn on the 128 × 128 surface with the picker
-- sheet under "extensions/". Each picker's space maps to the surface as (64, 64) + point × 0.5;
-- tap(x, y) touches in view points from the top left, so a picker point p is tapped at
-- (64 + p.x / 2, 64 - p.y / 2). The composite's ring centres on (-10, 0) of its space, its
-- picking box spans 60 points up and right from (-35, -25).

local function expect_near(value, wanted, tolerance, what)
    expect_true(math.abs(value - wanted) <= tolerance, what .. ": " .. tostring(value))
end

local function tapPicker(x, y)
    tap(64 + x / 2, 64 - y / 2)
    drawFrame()
end

local function show(node)
    node:setPosition(sgp(64, 64))
    node:setScale(0.5)
    local scene = SGScene:create()
    scene:addChild(node)
    SGDirector:sharedDirector():runWithScene(scene)
    drawFrame()
end

local function colourOf(node)
    local colour = node:getColor()
    return colour.r .. "," .. colour.g .. "," .. colour.b
end

test("a picked colour reaches the script handler once, with the picker", function()
    local picker = SGControlColourPicker:create()
    expect_eq(tolua.type(picker), "SGControlColourPicker", "type")
    show(picker)
    local calls = {}
    picker:addHandleOfControlEvent(function(name, sender)
        calls[#calls + 1] = {name, sender, colourOf(sender)}
    end, SGControlEventValueChanged)

    tapPicker(-40, 40) -- beyond the top left of the box: full saturation and brightness at hue 0
    expect_eq(#calls, 1, "one event")
    expect_eq(calls[1][1], "", "the empty event name")
    expect_eq(calls[1][2], picker, "the picker itself")
    expect_eq(calls[1][3], "255,0,0", "red when the handler runs")

    tapPicker(60, 0) -- the ring right of its centre: hue 180
    expect_eq(#calls, 2, "a second event")
    expect_eq(colourOf(picker), "0,255,255", "cyan")

    picker:setColor(sgc3(0, 0, 255))
    expect_eq(colourOf(picker), "0,0,255", "set by code")
    expect_eq(#calls, 2, "setColor sends nothing")
    picker:setEnabled(false)
    tapPicker(-40, 40)
    expect_eq(#calls, 2, "a disabled picker takes no touch")
end)

test("the hue and saturation/brightness pickers on their own", function()
    expect_eq(tolua.type(SGControlColourPicker:create()), "SGControlColourPicker",
              "the composite loads the sheet's frames")
    local holder = SGNode:create()
    local hue = SGControlHuePicker:create(holder, sgp(-90, -80))
    local disc = SGControlSaturationBrightnessPicker:create(holder, sgp(-70, -60))
    expect_eq(tolua.type(hue), "SGControlHuePicker", "hue type")
    expect_eq(tolua.type(disc), "SGControlSaturationBrightnessPicker", "disc type")
    holder:addChild(hue)
    holder:addChild(disc)
    show(holder)
    local seen = {}
    hue:addHandleOfControlEvent(function(_, sender) seen[#seen + 1] = sender:getHue() end,
                                SGControlEventValueChanged)
    disc:addHandleOfControlEvent(function(_, sender)
        seen[#seen + 1] = sender:getSaturation() .. "/" .. sender:getBrightness()
    end, SGControlEventValueChanged)

    tapPicker(-10, -70) -- below the ring's centre
    expect_near(seen[1], 90, 0.1, "hue from the angle")
    expect_near(hue:getHuePercentage(), 0.25, 1e-3, "percentage")
    tapPicker(-40, 40)
    expect_eq(seen[2], "1/1", "saturation and brightness")

    hue:setHue(270)
    expect_near(hue:getHuePercentage(), 0.75, 1e-5, "setHue sets the percentage")
    hue:setHuePercentage(0.5)
    expect_near(hue:getHue(), 180, 1e-3, "setHuePercentage sets the hue")
    expect_eq(#seen, 2, "code sends nothing")
end)

test("failed creation gives nil; argument and self errors name the function", function()
    expect_eq(SGControlHuePicker:create(nil, sgp(0, 0)), nil, "no target")
    expect_eq(SGControlSaturationBrightnessPicker:create(nil, sgp(0, 0)), nil, "no target")
    expect_error(function() SGControlHuePicker:create(SGNode:create()) end,
                 "error in function 'create'.", "the position is required")
    expect_error(function() SGControlHuePicker:create(SGNode:create(), nil) end,
                 "error in function 'create'.", "a nil position")
    local picker = SGControlColourPicker:create()
    expect_error(function() picker:setColor() end, "error in function 'setColor'.",
                 "setColor needs a colour")
    expect_error(function() SGControlHuePicker.getHue(nil) end,
                 "invalid 'self' in function 'getHue'", "nil self")
    expect_error(function() SGControlSaturationBrightnessPicker.getSaturation(nil) end,
                 "invalid 'self' in function 'getSaturation'", "nil self")
    expect_error(function() picker:addHandleOfControlEvent(nil, SGControlEventValueChanged) end,
                 "error in function 'addHandleOfControlEvent'.", "nil handler")

    SGSpriteFrameCache:sharedSpriteFrameCache():removeSpriteFrames()
    expect_eq(SGControlHuePicker:create(SGNode:create(), sgp(0, 0)), nil, "frames gone")
end)

test("the picker classes carry their bound functions and derive from SGControl", function()
    local classes = {
        SGControlColourPicker = {"setColor", "create"},
        SGControlHuePicker = {"getHue", "setHue", "getHuePercentage", "setHuePercentage", "create"},
        SGControlSaturationBrightnessPicker = {"getSaturation", "getBrightness", "create"},
    }
    for name, functions in pairs(classes) do
        local methods = getmetatable(_G[name])
        for _, fn in ipairs(functions) do
            expect_eq(type(rawget(methods, fn)), "function", name .. "." .. fn)
        end
        expect_eq(rawget(methods, "new"), nil, name .. " has no new")
        expect_true(getmetatable(methods) == getmetatable(SGControl),
                    name .. " derives from SGControl")
    end
end)
