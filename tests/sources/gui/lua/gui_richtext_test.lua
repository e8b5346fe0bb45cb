-- Rich text from scripts: the constructor, text formats from a file, registered images, the
-- methods and their argument errors.

local FORMATS = [[<TextFont>
  <FontDef><d id="1" height="20"/></FontDef>
  <TextFormat><f id="1" font="1" color="0xFFFFFFFF" color2="0xFFFFFFFF"/></TextFormat>
</TextFont>]]

local function write_file(name, text)
    local path = TEST_TEMP_DIR .. "/" .. name
    local file = assert(io.open(path, "wb"))
    file:write(text)
    file:close()
    return path
end

local function new_text(width)
    local text = gui.createRichText()
    text:setSize(width, 0, false)
    return text
end

test("createRichText gives a rich text with its own methods", function()
    local text = gui.createRichText()
    local class = gui.getMetatable("gui.RichText")
    expect_eq(getmetatable(text), class)
    for _, name in ipairs({"append", "clear", "getTextWidth", "setLineSpacing",
                           "getLineSpacing"}) do
        expect_eq(type(rawget(class.__index, name)), "function", name)
    end
    expect_eq(text.setPosition, rawget(gui.getMetatable("gui.Widget").__index, "setPosition"))
    expect_eq(type(gui.loadTextFormat), "function")
    expect_eq(type(gui.registerRichTextImage), "function")
end)

test("markup flows in the formats of a loaded file", function()
    gui.loadTextFormat(write_file("formats.xml", FORMATS))
    local text = new_text(200)
    text:append('<text font="1">WW</text>')
    local width = text:getTextWidth(false)
    expect_true(width > 0 and width < 200, "width of one run " .. width)
    expect_eq(select(2, text:getSize(false)), 25)
    text:append('<r font="1"/><text font="1">W</text>')
    expect_eq(text:getTextWidth(false), 200, "wrapped")
    expect_eq(select(2, text:getSize(false)), 50)

    -- A missing file changes nothing: format 1 still sizes the runs.
    gui.loadTextFormat(TEST_TEMP_DIR .. "/missing.xml")
    text:clear()
    expect_eq(text:getTextWidth(), 0)
    expect_eq(select(2, text:getSize(false)), 50, "clear keeps the size")
    text:append('<text font="1">WW</text>')
    expect_eq(text:getTextWidth(false), width)
end)

test("images and labels are placed and drawn", function()
    gui.loadTextFormat(write_file("formats.xml", FORMATS))
    local image = gui.createColorImage()
    image:setBlock(0, 0, 16, 12)
    gui.registerRichTextImage(3, image)
    gui.registerRichTextImage(3, nil)
    local text = new_text(200)
    text:setPosition(20, 30, false)
    text:append('<image id="3"/><image id="4"/>')
    expect_eq(text:getTextWidth(false), 16)

    local label = gui.createLabel()
    label:setSize(50, 20, false)
    text:append(label, 2)
    expect_list({label:getPosition(false)}, {150, 0})
    text:append(nil)
    text:append('<label font="1" name="more" data="4">more</label>')

    local node = test_node()
    node:addWidget(text)
    run_frame()
    expect_list({pixel(28, 36)}, {255, 255, 255, 255}, "the image")
    expect_list({pixel(28, 46)}, {0, 0, 0, 0}, "below the image")
end)

test("line spacing is set in design units", function()
    gui.setScaleFactor(2)
    local text = gui.createRichText()
    expect_eq(text:getLineSpacing(), 5)
    text:setLineSpacing(3)
    expect_eq(text:getLineSpacing(), 3)
    gui.setScaleFactor(1.5)
    text:setLineSpacing(3)
    expect_eq(text:getLineSpacing(), 3)
    gui.setScaleFactor(1)
end)

test("arguments are checked", function()
    local text = gui.createRichText()
    expect_error(function() text:append({}) end,
                 "bad argument #1 to 'append' (gui.Widget expected, got table)")
    expect_error(function() text:append(gui.createSkin()) end, "gui.Widget expected")
    expect_error(function() text.clear(gui.createSkin()) end, "bad argument #1 to 'clear'")
    expect_error(function() gui.createWidget():setLineSpacing(1) end, "attempt to call method")
    expect_error(function() text:setLineSpacing("x") end,
                 "bad argument #1 to 'setLineSpacing' (number expected, got string)")
    expect_error(function() gui.loadTextFormat() end,
                 "bad argument #1 to 'loadTextFormat' (string expected, got no value)")
    expect_error(function() gui.registerRichTextImage("a") end,
                 "bad argument #1 to 'registerRichTextImage' (number expected, got string)")
    expect_error(function() gui.registerRichTextImage(1, gui.createSkin()) end,
                 "bad argument #2 to 'registerRichTextImage' (gui.Image expected, got userdata)")
    -- Bad markup is logged, not raised.
    text:append("<text>")
    expect_eq(text:getTextWidth(), 0)
end)
