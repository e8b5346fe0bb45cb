-- The Studio module's page view, list view, layout parameter and touch group classes through
-- the real host: create forms, round trips, boxed alignments, margins, error texts, and the
-- page view's turning event reaching a Lua handler.

test("create forms and the state they give", function()
    for _, class in ipairs({PageView, ListView, LayoutParameter, LinearLayoutParameter,
                            UIRelativeLayoutParameter, TouchGroup}) do
        local name = tolua.type(class):gsub("^class ", "")
        expect_eq(tolua.type(class:create()), name, name .. " create")
        expect_eq(tolua.type(class()), name, name .. " call")
        local made = class:new()
        expect_eq(tolua.type(made), name, name .. " new")
        made:delete()
        expect_error(function() class.new(5) end, "error in function 'new'")
    end
    expect_eq(LayoutParameter:new_local():getLayoutType(), LAYOUT_PARAMETER_NONE)
    local linear = LinearLayoutParameter:new_local()
    expect_eq(linear:getLayoutType(), LAYOUT_PARAMETER_LINEAR)
    expect_eq(linear:getGravity(), LINEAR_GRAVITY_NONE)
    linear:setGravity(LINEAR_GRAVITY_CENTER_VERTICAL)
    expect_eq(linear:getGravity(), LINEAR_GRAVITY_CENTER_VERTICAL)
    expect_eq(UIRelativeLayoutParameter:create():getLayoutType(), LAYOUT_PARAMETER_RELATIVE)
    expect_eq(PageView:create():getDescription(), "PageView")
    expect_eq(ListView:create():getDescription(), "ListView")
    -- A touch group has no root widget until its init.
    local bare = TouchGroup:new_local()
    expect_eq(bare:getRootWidget(), nil)
    expect_eq(bare:getWidgetByTag(1), nil)
    -- Nor does it take a widget, remove one or clear.
    local widget = Widget:create()
    widget:setTag(1)
    bare:addWidget(widget)
    bare:removeWidget(widget)
    bare:clear()
    expect_eq(bare:getWidgetByTag(1), nil, "no widget taken")
    expect_eq(bare:init(), true)
    expect_true(bare:getRootWidget() ~= nil, "root after init")
end)

test("margins and relative alignment boxes", function()
    local parameter = LinearLayoutParameter:create()
    parameter:setMargin({left = 5})
    local margin = parameter:getMargin()
    expect_list({margin.left, margin.top, margin.right, margin.bottom}, {5, 0, 0, 0}, "margin")
    parameter:setMargin({left = 1, top = "2", right = 3.5, bottom = {}})
    margin = parameter:getMargin()
    expect_list({margin.left, margin.top, margin.right, margin.bottom}, {1, 2, 3.5, 0}, "margin")
    expect_error(function() parameter:setMargin(5) end, "error in function 'setMargin'")
    expect_error(function() LayoutParameter.getMargin(nil) end,
                 "invalid 'self' in function 'getMargin'")

    local relative = UIRelativeLayoutParameter:create()
    local box = relative:getAlign()
    expect_eq(tolua.type(box), "UIRelativeAlign")
    expect_true(relative:getAlign() ~= box, "a new box each time")
    expect_error(function() relative:setAlign(RELATIVE_CENTER_IN_PARENT) end,
                 "error in function 'setAlign'")
    expect_error(function() relative:setAlign(nil) end, "error in function 'setAlign'")
    relative:setRelativeToWidgetName("left")
    relative:setRelativeName("right")
    expect_eq(relative:getRelativeToWidgetName(), "left")
    expect_eq(relative:getRelativeName(), "right")
    local other = UIRelativeLayoutParameter:new_local()
    other:setAlign(box)
    box = nil
    collectgarbage()
    expect_eq(other:getLayoutType(), LAYOUT_PARAMETER_RELATIVE)
end)

test("list view items", function()
    local list = ListView:create()
    list:setItemModel(PageView:create())
    list:pushBackDefaultItem()
    local custom = PageView:create()
    list:pushBackCustomItem(custom)
    list:insertDefaultItem(0)
    expect_eq(list:getItems():count(), 3)
    expect_eq(list:getIndex(custom), 2)
    expect_eq(list:getItem(2), custom)
    expect_eq(list:getItem(-1), list:getItem(0), "a negative index is the first item")
    expect_eq(list:getItem(7), nil)
    expect_eq(list:getIndex(nil), 4294967295)
    expect_eq(list:getIndex(PageView:create()), 4294967295)
    list:setItemsMargin(4)
    list:refreshView()
    list:removeItem(0)
    list:removeLastItem()
    expect_eq(list:getItems():count(), 1)
    list:removeAllItems()
    expect_eq(list:getItems():count(), 0)
    expect_error(function() list:addEventListenerListView(1) end,
                 "error in function 'addEventListenerListView'")
    expect_error(function() ListView.addEventListenerListView(nil, print) end,
                 "invalid 'self' in function 'addEventListenerListView'")
    list:addEventListenerListView(function() end)
end)

test("touch group widgets", function()
    local group = TouchGroup:create()
    local widget = PageView:create()
    widget:setTag(7)
    group:addWidget(widget)
    expect_eq(group:getWidgetByTag(7), widget)
    expect_eq(group:getWidgetByTag(8), nil)
    expect_eq(group:getWidgetByName(nil), nil)
    group:removeWidget(widget)
    expect_eq(group:getWidgetByTag(7), nil)
    group:addWidget(widget)
    group:clear()
    expect_eq(group:getWidgetByTag(7), nil)
    expect_error(function() TouchGroup.addWidget(nil, widget) end,
                 "invalid 'self' in function 'addWidget'")
end)

test("pages and the turning event", function()
    local view = PageView:create()
    expect_eq(view:getPage(-1), nil)
    local pages = {PageView:create(), PageView:create()}
    for _, page in ipairs(pages) do
        view:addPage(page)
    end
    expect_eq(view:getPages():count(), 2)
    expect_eq(view:getPage(1), pages[2])
    local widget = PageView:create()
    view:addWidgetToPage(widget, 2, false)
    expect_eq(view:getPages():count(), 2, "no page without forceCreate")
    view:addWidgetToPage(widget, 2, true)
    expect_eq(view:getPages():count(), 3, "a new page with forceCreate")
    view:removePageAtIndex(9)
    view:removePageAtIndex(2)
    expect_eq(view:getPages():count(), 2)

    local calls = {}
    view:addEventListenerPageView(function() calls[#calls + 1] = "first" end)
    view:addEventListenerPageView(function(sender, kind)
        expect_eq(sender, view, "sender")
        calls[#calls + 1] = kind
    end)
    view:scrollToPage(5)
    view:scrollToPage(1)
    for _ = 1, 120 do
        view:update(1 / 60)
    end
    expect_list(calls, {PAGEVIEW_EVENT_TURNING}, "one turning event to the second handler")
    expect_eq(view:getCurPageIndex(), 1)
    expect_error(function() view:insertPage(pages[1], "x") end,
                 "error in function 'insertPage'")
    expect_error(function() view:addEventListenerPageView() end,
                 "error in function 'addEventListenerPageView'")
    view:removeAllPages()
    expect_eq(view:getPages():count(), 0)
end)
