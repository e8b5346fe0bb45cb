-- Menus and menu items through the Engine2d module: layout, taps reaching Lua handlers,
-- toggles, image items, nil arguments and the chains' errors. The view is 480 × 320 points.

local function labelItem(text)
    return SGMenuItemLabel:create(SGLabelTTF:create(text, "DejaVu Sans", 20))
end

local function listen(item, calls, name, event)
    return item:addNodeEventListener(event or MENU_ITEM_CLICKED_EVENT, function(tag, sender)
        calls[#calls + 1] = {name, tag, sender}
    end)
end

test("a tapped item runs its handlers, the later first; a disabled one runs none", function()
    local deal, quit = labelItem("Deal"), labelItem("Quit")
    deal:setTag(7)
    local items = SGArray:create()
    items:addObject(deal)
    items:addObject(quit)
    local menu = SGMenu:createWithArray(items)
    expect_eq(tolua.type(menu), "SGMenu", "type")
    expect_eq(menu:getChildrenCount(), 2, "items")
    menu:alignItemsHorizontallyWithPadding(20)
    local dealBox, quitBox = deal:rect(), quit:rect()
    expect_eq(tolua.type(dealBox), "SGRect", "rect type")
    expect_true(dealBox.origin.x + dealBox.size.width + 19 < quitBox.origin.x, "side by side")
    expect_eq(dealBox.origin.y, quitBox.origin.y, "on one line")

    local calls = {}
    listen(deal, calls, "first")
    listen(deal, calls, "second")
    listen(deal, calls, "other event", ACCELERATE_EVENT)
    local removed = listen(deal, calls, "removed")
    deal:removeNodeEventListener(removed)
    local scene = SGScene:create()
    scene:addChild(menu)
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    -- The menu spans the view with its origin at the bottom left; taps count from the top.
    local world = deal:convertToWorldSpace(sgp(deal:getContentSize().width / 2,
                                               deal:getContentSize().height / 2))
    tap(world.x, 320 - world.y)
    local names = {}
    for _, call in ipairs(calls) do
        names[#names + 1] = call[1]
    end
    expect_eq(table.concat(names, ","), "second,first", "the handlers that ran")
    expect_eq(calls[1][1], "second", "the later first")
    expect_eq(calls[2][1], "first", "then the earlier")
    expect_eq(calls[1][2], 7, "the item's tag")
    expect_eq(calls[1][3], deal, "the item")
    expect_eq(tolua.type(calls[1][3]), "SGMenuItemLabel", "under its own type")

    deal:setEnabled(false)
    tap(world.x, 320 - world.y)
    deal:activate()
    expect_eq(#calls, 2, "a disabled item runs nothing")
    deal:setEnabled(true)
    deal:activate()
    expect_eq(#calls, 4, "activate runs them as a tap does")
    tap(5, 5)
    expect_eq(#calls, 4, "a tap beside the items")
end)

test("a menu from an array leaves out what is no menu item", function()
    local items = SGArray:create()
    items:addObject(labelItem("A"))
    items:addObject(SGString:create("not an item"))
    items:addObject(SGNode:create())
    local menu = SGMenu:createWithArray(items)
    expect_eq(menu:getChildrenCount(), 1, "only the item")
    expect_eq(SGMenu:createWithArray(nil):getChildrenCount(), 0, "no array")
    expect_eq(SGMenu:createWithItem(nil):getChildrenCount(), 0, "no item")
    expect_eq(SGMenu:create():isEnabled(), true, "enabled")
    local columns = SGArray:create()
    columns:addObject(SGInteger:create(1))
    menu:alignItemsInColumnsWithArray(columns)
    menu:alignItemsInRowsWithArray(nil)
    menu:alignItemsVertically()
end)

test("a toggle wraps to its first sub-item and its handlers see the new index", function()
    local toggle = SGMenuItemToggle:create(labelItem("1"))
    toggle:addSubItem(labelItem("2"))
    local subItems = toggle:getSubItems()
    toggle:addSubItem(labelItem("3"))
    expect_eq(subItems:count(), 3, "the live array")
    toggle:setSelectedIndex(2)
    local seen
    toggle:addNodeEventListener(MENU_ITEM_CLICKED_EVENT, function(_, sender)
        seen = sender:getSelectedIndex()
    end)
    toggle:activate()
    expect_eq(toggle:getSelectedIndex(), 0, "wrapped")
    expect_eq(seen, 0, "the handler saw the new index")
    expect_eq(tolua.type(toggle:selectedItem()), "SGMenuItemLabel", "selected item")
    local empty = SGMenuItemToggle:create()
    local noSelection = empty:getSelectedIndex()
    empty:activate()
    expect_eq(empty:getSelectedIndex(), noSelection, "an empty toggle keeps its index")
    expect_eq(tolua.type(SGMenuItemToggle:create(nil)), "SGMenuItemToggle", "no first item")
    empty:addSubItem(nil)
    expect_eq(empty:getSubItems():count(), 0, "nil is no sub-item")
end)

test("label, font, sprite and image items", function()
    local item = labelItem("Old")
    item:setString("New")
    expect_eq(item:getLabel():getString(), "New", "label text")
    item:setDisabledColor(sgc3(1, 2, 3))
    local colour = item:getDisabledColor()
    colour.r = 50
    expect_eq(item:getDisabledColor().r, 1, "a copy")
    item:setLabel(nil)

    SGMenuItemFont:setFontSize(18)
    SGMenuItemFont:setFontName("DejaVu Sans")
    expect_eq(SGMenuItemFont:fontSize(), 18, "default size")
    local fontItem = SGMenuItemFont:create("Go")
    expect_eq(fontItem:fontSizeObj(), 18, "item size from the default")
    fontItem:setFontSizeObj(30)
    expect_eq(fontItem:fontSizeObj(), 30, "item size")
    expect_eq(fontItem:fontNameObj(), "DejaVu Sans", "item font")

    local normal, selected, disabled = SGNode:create(), SGNode:create(), SGNode:create()
    local two = SGMenuItemSprite:create(normal, selected)
    expect_eq(two:getDisabledImage(), nil, "no disabled image")
    local three = SGMenuItemSprite:create(SGNode:create(), SGNode:create(), disabled)
    expect_eq(three:getDisabledImage(), disabled, "the third is the disabled image")
    local image = SGMenuItemImage:create()
    expect_eq(tolua.type(image), "SGMenuItemImage", "an image item without images")
    image:setNormalSpriteFrame(nil)
    expect_eq(tolua.type(SGMenuItem:create()), "SGMenuItem", "a plain item")
    expect_eq(SGMenuItemAtlasFont:create("1", "missing.png", 8, 8, 48), nil, "no char map")
end)

test("failed chains name the function", function()
    local cases = {
        {function() SGMenuItemImage:create("a.png") end,
         argument_error("create", 3, "[no object]", "string")},
        {function() SGMenuItemLabel:create(SGNode:create(), 5) end,
         argument_error("create", 3, "number", "SGObject")},
        {function() SGMenu:createWithArray(5) end,
         argument_error("createWithArray", 2, "number", "SGArray")},
        {function() SGMenuItem.activate(nil) end, "invalid 'self' in function 'activate'"},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)
