-- The Studio module's rich text classes through the real host: element create forms, a rich
-- text formatted from text and node elements, overloads of removeElement, and error texts.

test("elements and their create forms", function()
    local white = sgc3(255, 255, 255)
    for _, class in ipairs({RichElement, RichElementText, RichElementImage,
                            RichElementCustomNode}) do
        local name = tolua.type(class):gsub("^class ", "")
        expect_eq(tolua.type(class()), name, name .. " call")
        class:new():delete()
    end
    expect_eq(RichElement:new_local():init(1, white, 300), true)
    expect_eq(RichElementText:new_local():init(1, white, 255, "hi", "Arial", 12), true)
    expect_error(function() RichElementText:new_local():init(1, white, 255) end,
                 "error in function 'init'")
    expect_eq(tolua.type(RichElementText:create(1, white, 255, "hi", "Arial", 12)),
              "RichElementText")
    expect_eq(tolua.type(RichElementImage:create(2, white, 255, "none.png")), "RichElementImage")
    expect_eq(tolua.type(RichElementCustomNode:create(3, white, 255, nil)),
              "RichElementCustomNode")
    expect_error(function() RichElementText:create(1, nil, 255, "hi", "Arial", 12) end,
                 "error in function 'create'")
    expect_error(function() RichElement.init(nil, 1, white, 255) end,
                 "invalid 'self' in function 'init'")
end)

test("a rich text lays out its elements", function()
    local white = sgc3(255, 255, 255)
    local text = RichText:create()
    expect_eq(tolua.type(text), "RichText")
    text:pushBackElement(RichElementText:create(1, white, 255, "words", "Arial", 20))
    local node = SGNode:create()
    node:setContentSize(SGSize(30, 10))
    local custom = RichElementCustomNode:create(2, white, 255, node)
    text:insertElement(custom, 0)
    text:setVerticalSpace(2)
    text:setAnchorPoint(SGPoint(0, 0))
    text:formatText()
    -- The size is a read-only view of the container's own size: it follows later layouts.
    local size = text:getContentSize()
    expect_eq(tolua.type(size), "const SGSize")
    expect_true(rawequal(text:getContentSize(), size), "one view per size")
    local width = size.width
    expect_true(width > 30, "both elements on the line")
    -- An element is tried before an index; an index outside the elements does nothing.
    text:removeElement(custom)
    text:removeElement(9)
    text:formatText()
    expect_true(size.width < width - 29, "the view follows the narrower layout")
    text:removeElement(0)
    text:ignoreContentAdaptWithSize(false)
    text:visit()
    expect_error(function() text:pushBackElement(5) end, "error in function 'pushBackElement'")
    expect_error(function() RichText.pushBackElement(nil, custom) end,
                 "invalid 'self' in function 'pushBackElement'")
end)

test("a bare element made with new shows nothing", function()
    local white = sgc3(255, 255, 255)
    local bare = RichElement:new()
    bare:init(1, white, 255)
    for _, singleLine in ipairs({true, false}) do
        local text = RichText:create()
        text:ignoreContentAdaptWithSize(singleLine)
        text:pushBackElement(bare)
        text:pushBackElement(RichElementText:create(2, white, 255, "words", "Arial", 20))
        text:formatText()
        local alone = RichText:create()
        alone:ignoreContentAdaptWithSize(singleLine)
        alone:pushBackElement(RichElementText:create(2, white, 255, "words", "Arial", 20))
        alone:formatText()
        expect_eq(text:getContentSize().width, alone:getContentSize().width,
                  "the text alone, single line " .. tostring(singleLine))
    end
    bare:release()
end)
