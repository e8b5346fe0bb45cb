-- Labels, the text field and font definitions through the Engine2d module: chains and their
-- errors, copies, what the labels show, and the bitmap-font label over a font the script writes.

local font = "DejaVu Sans"

test("a font definition starts centred and white; its parts are views, its copies are not",
     function()
    local definition = sgFontDefinition()
    expect_eq(tolua.type(definition), "sgFontDefinition", "type")
    expect_eq(definition.m_fontName, "", "name")
    expect_eq(definition.m_alignment, kSGTextAlignmentCenter, "alignment")
    expect_eq(definition.m_vertAlignment, kSGVerticalTextAlignmentTop, "vertical alignment")
    local fill = definition.m_fontFillColor
    expect_eq(fill.r + fill.g + fill.b, 765, "white")
    fill.g = 0
    expect_eq(definition.m_fontFillColor.g, 0, "the colour field is a view")
    definition.m_fontName, definition.m_fontSize = font, 18.9
    expect_eq(definition.m_fontSize, 18, "size truncated")
    expect_eq(tolua.type(definition.m_shadow), "sgFontShadow", "shadow type")
    local other = sgFontDefinition()
    other.m_stroke = definition.m_stroke
    expect_eq(error_of(function() definition.m_dimensions = nil end),
              "invalid type in variable assignment.\n     value is 'nil'; 'value' expected.\n",
              "a nil value-type field")

    local label = SGLabelTTF:create()
    expect_eq(label:initWithStringAndTextDefinition("Hi", definition), true, "initialised")
    local back = label:getTextDefinition()
    expect_eq(back.m_fontName, font, "font of the label's definition")
    expect_eq(back.m_fontSize, 18, "size of the label's definition")
    expect_eq(back.m_fontFillColor.g, 0, "fill of the label's definition")
    back.m_fontSize = 40
    expect_eq(label:getFontSize(), 18, "the label keeps its own size")
    label:setTextDefinition(back)
    expect_eq(label:getFontSize(), 40, "a definition applied")
    label:setTextDefinition(nil)
    expect_eq(label:getFontSize(), 40, "nil ignored")
end)

test("a system-font label renders its text at its size, through every create form", function()
    local label = SGLabelTTF:create("Deal", font, 20)
    expect_eq(tolua.type(label), "SGLabelTTF", "type")
    expect_eq(label:getString(), "Deal", "text")
    local size = label:getContentSize()
    expect_true(size.width > 20 and size.height > 20, "size " .. size.width .. "x" .. size.height)
    label:setString("Deal again")
    expect_true(label:getContentSize().width > size.width, "a longer text is wider")
    expect_eq(label:getHorizontalAlignment(), kSGTextAlignmentCenter, "three-argument form centres")
    local boxed = SGLabelTTF:create("a", font, 12, SGSize(100, 40), kSGTextAlignmentRight,
                                    kSGVerticalTextAlignmentBottom)
    expect_eq(boxed:getVerticalAlignment(), kSGVerticalTextAlignmentBottom, "six arguments")
    local dimensions = boxed:getDimensions()
    expect_eq(dimensions.width .. "x" .. dimensions.height, "100x40", "dimensions")
    dimensions.width = 1
    expect_eq(boxed:getDimensions().width, 100, "dimensions are a copy")
    expect_eq(SGLabelTTF:create("a", font, 12, SGSize(50, 0), kSGTextAlignmentLeft)
                  :getHorizontalAlignment(), kSGTextAlignmentLeft, "five arguments")
    local empty = SGLabelTTF:create()
    expect_eq(empty:getFontName(), "Helvetica", "the empty label's font")
    local made = SGLabelTTF:new()
    expect_eq(made:initWithString("x", font, 10), true, "initWithString")
    expect_eq(made:getHorizontalAlignment(), kSGTextAlignmentLeft, "initWithString aligns left")
    made:delete()
    expect_eq(error_of(function() made:getString() end),
              "invalid 'self' in function 'getString' (the SGLabelTTF was freed)", "deleted")
    label:enableStroke(sgc3(0, 0, 0), 1)
    label:enableShadow(SGSize(1, -1), 1, 0)
    label:setFontFillColor(sgc3(255, 0, 0), false)
    label:disableShadow()
    label:disableStroke(true)
    expect_eq(error_of(function() SGLabelTTF:create("a", font) end),
              argument_error("create", 4, "[no object]", "number"),
              "create reports its first registered form")
    expect_eq(error_of(function() label:setDimensions(nil) end),
              argument_error("setDimensions", 2, "nil", "value"), "nil dimensions")
end)

test("a label's texture holds its text alone; the update flag decides when it is new",
     function()
    local label = SGLabelTTF:create("Deal", font, 20)
    SGLabelTTF:create("Another label", font, 20)
    local texture = label:getTexture()
    texture:retain()
    local size = label:getContentSize()
    local shown = SGSprite:createWithTexture(texture):getContentSize()
    expect_eq(shown.width .. "x" .. shown.height, size.width .. "x" .. size.height,
              "a sprite of it is the label's size")
    label:setFontFillColor(sgc3(255, 0, 0), false)
    expect_true(label:getTexture() == texture, "kept when not updated")
    label:setFontFillColor(sgc3(0, 0, 255))
    expect_true(label:getTexture() ~= texture, "rendered at once by default")
    texture:release()
end)

test("the text field keeps placeholder, text and secrecy", function()
    local field = SGTextFieldTTF:textFieldWithPlaceHolder("Name", font, 16)
    expect_eq(tolua.type(field), "SGTextFieldTTF", "type")
    expect_eq(field:getPlaceHolder(), "Name", "placeholder")
    expect_eq(field:getString(), "", "no text")
    field:setString("Ann")
    expect_eq(field:getString(), "Ann", "text")
    expect_eq(field:getCharCount(), 3, "characters")
    field:setSecureTextEntry(true)
    expect_eq(field:isSecureTextEntry(), true, "secure")
    field:setColorSpaceHolder(sgc3(1, 2, 3))
    local colour = field:getColorSpaceHolder()
    expect_eq(colour.b, 3, "placeholder colour")
    colour.b = 9
    expect_eq(field:getColorSpaceHolder().b, 3, "a copy")
    local boxed = SGTextFieldTTF:textFieldWithPlaceHolder("Age", SGSize(80, 20),
                                                          kSGTextAlignmentRight, font, 12)
    expect_eq(boxed:getHorizontalAlignment(), kSGTextAlignmentRight, "boxed field")
    expect_eq(error_of(function() SGTextFieldTTF:textFieldWithPlaceHolder("x") end),
              argument_error("textFieldWithPlaceHolder", 3, "[no object]", "SGSize"),
              "the first registered form reports")
end)

test("the bitmap-font label lays out the font's glyphs", function()
    local folder = TEST_TEMP_DIR
    local file = assert(io.open(folder .. "/test.fnt", "wb"))
    file:write("info face=\"Test\" size=32\n",
               "common lineHeight=32 base=26 scaleW=16 scaleH=16 pages=1\n",
               "page id=0 file=\"glyphs.png\"\nchars count=2\n",
               "char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n",
               "char id=98 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n")
    file:close()
    local pixels = {}
    for i = 1, 16 * 16 do
        pixels[#pixels + 1], pixels[#pixels + 2] = 255, 255
        pixels[#pixels + 1], pixels[#pixels + 2] = 255, 255
    end
    assert(writePng(folder .. "/glyphs.png", 16, 16, pixels))
    local fnt = folder .. "/test.fnt"
    local label = SGLabelBMFont:create("ab", fnt)
    expect_eq(tolua.type(label), "SGLabelBMFont", "type")
    expect_eq(label:getString(), "ab", "text")
    expect_eq(label:getChildrenCount(), 2, "one sprite a glyph")
    expect_eq(label:getContentSize().width, 20, "two advances")
    label:setString("aba", true)
    expect_eq(label:getContentSize().width, 30, "three advances")
    expect_eq(label:getFntFile(), fnt, "font file")
    expect_eq(SGLabelBMFont:create("a", folder .. "/missing.fnt"), nil, "a missing font")
    expect_eq(tolua.type(SGLabelBMFont:create()), "SGLabelBMFont", "an empty label")
    local made = SGLabelBMFont:new_local()
    expect_eq(made:initWithString("b", fnt), true, "initWithString with its defaults")
    expect_eq(made:initWithString("a", fnt, 100, kSGTextAlignmentRight, sgp(0, 0)), true,
              "initWithString with an offset")
    label:setColor(sgc3(10, 20, 30))
    local colour = label:getColor()
    colour.r = 0
    expect_eq(label:getColor().r, 10, "colour is a copy")
    expect_eq(kSGLabelAutomaticWidth, -1, "automatic width")
    expect_eq(SGLabelAtlas:create("1", folder .. "/missing.plist"), nil, "atlas without its plist")
    expect_eq(error_of(function() label:setColor(nil) end),
              argument_error("setColor", 2, "nil", "value"), "nil colour")
end)
