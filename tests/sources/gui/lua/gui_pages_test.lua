-- Tab navigators and page lists built from scripts: 1-based pages, the page events with the
-- list as origin and target, swipes and rolls over stepped frames, probed by pixels.

test("the page classes carry their own methods", function()
    local function own_methods(name)
        local count = 0
        for _ in pairs(gui.getMetatable(name).__index) do
            count = count + 1
        end
        return count
    end
    expect_eq(own_methods("gui.TabNavigator"), 2)
    expect_eq(own_methods("gui.PageList"), 11)
    expect_eq(getmetatable(gui.createTabNavigator()), gui.getMetatable("gui.TabNavigator"))
    expect_eq(getmetatable(gui.createPageList()), gui.getMetatable("gui.PageList"))
end)

local function colour_page(frame, r, g, b)
    frame:setImage(gui.createColorImage())
    frame:setColor(r, g, b)
end

test("a page list shows pages by index, swipe and roll", function()
    local node = test_node()
    local list = gui.createPageList()
    list:setName("pages")
    list:setSize(120, 60, false)
    local events = {}
    local function record(event, origin, target)
        events[#events + 1] = event .. " " .. gui.getWidgetName(origin) .. ">" ..
                              gui.getWidgetName(target) .. " " .. list:getUpdateIdx()
    end
    list:addEventListener(gui.EVENT_PAGELIST_PAGEUPDATE, record)
    list:addEventListener(gui.EVENT_PAGELIST_PAGEIDX_CHANGED, record)
    expect_eq(list:getPageIdx(), 0, "no page yet")
    list:setMaxCount(3)
    expect_eq(list:getMaxCount(), 3)
    expect_eq(list:getFrame(0), nil)
    expect_eq(list:getFrame(4), nil)
    local colours = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}}
    for page = 1, 3 do
        local frame = list:getFrame(page)
        expect_eq(frame:getName(), string.format("framePage%.2d", page - 1))
        expect_eq(getmetatable(frame), gui.getMetatable("gui.Frame"))
        colour_page(frame, unpack(colours[page]))
    end
    expect_eq(list:getScrollWidget():getName(), "HPageScroll")
    node:addWidget(list)
    list:setCount(3)
    expect_eq(list:getCount(), 3)
    expect_eq(list:getPageIdx(), 1)
    expect_list(events, {"19 pages>pages 1", "20 pages>pages 1"})
    run_frame()
    expect_list({pixel(60, 30)}, {200, 0, 0, 255}, "page 1")

    -- Three quarters of a page to the left, then the slide to the next page.
    touch("began", 110, 30)
    for x = 100, 20, -10 do
        touch("moved", x, 30)
        run_frame()
    end
    expect_list({pixel(20, 30)}, {200, 0, 0, 255}, "page 1 moved left")
    expect_list({pixel(100, 30)}, {0, 200, 0, 255}, "page 2 beside it")
    touch("ended", 20, 30)
    for _ = 1, 10 do
        run_frame()
    end
    expect_eq(list:getPageIdx(), 2)
    expect_list({pixel(60, 30)}, {0, 200, 0, 255}, "page 2")

    list:rollForward()
    for _ = 1, 10 do
        run_frame()
    end
    expect_eq(list:getPageIdx(), 3)
    expect_list({pixel(60, 30)}, {0, 0, 200, 255}, "page 3")
    expect_eq(pixel(125, 30), 0, "outside the list")
    list:rollForward()
    run_frame()
    expect_eq(list:getPageIdx(), 3, "no page after the last")
    list:setScrollSpeed(2)
    list:rollBackward()
    run_frame()
    run_frame()
    expect_eq(list:getPageIdx(), 2)
    list:setPageIdx(1)
    expect_list(events, {"19 pages>pages 1", "20 pages>pages 1", "19 pages>pages 2",
                         "20 pages>pages 2", "19 pages>pages 3", "20 pages>pages 3",
                         "20 pages>pages 3", "20 pages>pages 3"})
    node:rootWidget():removeWidget(list)
end)

test("a tab navigator switches panels by call and by touch", function()
    local node = test_node()
    local frame = gui.createFrame()
    frame:setSize(200, 200, false)
    local navigator = gui.createTabNavigator()
    navigator:setPosition(0, 40, false)
    navigator:setSize(200, 160, false)
    local buttons, panels = {}, {}
    for i = 1, 2 do
        buttons[i] = gui.createRadioButton()
        buttons[i]:setPosition(50 * (i - 1), 0, false)
        buttons[i]:setSize(40, 30, false)
        frame:addWidget(buttons[i])
        panels[i] = gui.createPanel()
        panels[i]:setSize(200, 160, false)
    end
    frame:addWidget(navigator)
    node:addWidget(frame)
    navigator:addPage(buttons[1], panels[1])
    navigator:addPage(buttons[2], nil)
    navigator:addPage(buttons[2], panels[2])
    expect_true(buttons[1]:getChecked())
    expect_true(panels[1]:getParent():equal(navigator))
    expect_eq(panels[2]:getParent(), nil)

    navigator:showPage(1) -- 0-based, as given
    run_frame()
    expect_true(buttons[2]:getChecked())
    expect_eq(buttons[1]:getChecked(), false)
    expect_eq(panels[1]:getParent(), nil)
    expect_true(panels[2]:getParent():equal(navigator))

    touch("began", 10, 10)
    touch("ended", 10, 10)
    run_frame()
    expect_true(panels[1]:getParent():equal(navigator))
    expect_eq(panels[2]:getParent(), nil)
    expect_error(function() navigator:addPage(panels[1], panels[2]) end, "gui.RadioButton")
    node:rootWidget():removeWidget(frame)
end)
