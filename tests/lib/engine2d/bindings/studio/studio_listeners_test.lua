-- Studio listeners that take their own widget out of the tree while the widget delivers their
-- event. The widgets hang in a touch group of a running scene and touches come through the view
-- (points from the top left of the 128 x 128 view). A removed widget gets no later event, its
-- listener's function is released with it, and nothing touches freed memory (the test binary
-- runs under AddressSanitizer). A listener also leaves the bound call that delivered its event
-- the values on that call's stack.

local showScene = dofile(SCRIPT_DIR .. "/show_scene.lua")

-- Runs body(group) on a new running touch group, then lets a frame drain the autorelease pool
-- and checks that the listeners of the removed widgets let their functions go.
local function onStage(body)
    local scene = SGScene:create()
    local group = TouchGroup:create()
    scene:addChild(group)
    showScene(scene)
    local handlersBefore = stored_handler_count()
    body(group)
    drawFrame()
    expect_eq(stored_handler_count(), handlersBefore, "handlers still stored")
end

-- Adds the widget to the group and lets a frame pass: from then on only the tree holds it.
local function addToGroup(group, widget)
    group:addWidget(widget)
    drawFrame()
    return widget
end

-- A touch-enabled widget of the class, 40 x 40 around the middle of the view, in the group.
local function placed(group, class, name)
    local widget = class:create()
    widget:setName(name)
    widget:setTouchEnabled(true)
    widget:ignoreContentAdaptWithSize(false)
    widget:setSize(SGSize(40, 40))
    widget:setPosition(sgp(64, 64))
    return addToGroup(group, widget)
end

-- A press at the middle, a move a little to the right, and the touch's end there.
local function pressMoveRelease(ending)
    touch("began", 64, 64)
    touch("moved", 68, 64)
    touch(ending or "ended", 68, 64)
end

test("a touch listener removes its widget at each event of the touch", function()
    local cases = {
        {TOUCH_EVENT_BEGAN, "ended"},
        {TOUCH_EVENT_MOVED, "ended"},
        {TOUCH_EVENT_ENDED, "ended"},
        {TOUCH_EVENT_BEGAN, "cancelled"},
    }
    for _, case in ipairs(cases) do
        local removeOn, ending = case[1], case[2]
        local what = "removed on " .. removeOn .. ", then " .. ending
        onStage(function(group)
            local button = placed(group, Button, "button")
            local events = {}
            button:addTouchEventListener(function(sender, event)
                events[#events + 1] = event
                if event == removeOn then
                    sender:removeFromParent()
                end
            end)
            pressMoveRelease(ending)
            local expected = {}
            for event = TOUCH_EVENT_BEGAN, removeOn do
                expected[#expected + 1] = event
            end
            expect_list(events, expected, what)
            expect_eq(group:getWidgetByName("button"), nil, what)
            pressMoveRelease()
            expect_eq(#events, #expected, "events after the removal, " .. what)
        end)
    end
end)

test("a check box removes itself when its state changes", function()
    onStage(function(group)
        local box = placed(group, CheckBox, "box")
        local events = {}
        box:addEventListenerCheckBox(function(sender, event)
            events[#events + 1] = event
            sender:removeFromParent()
        end)
        pressMoveRelease()
        pressMoveRelease()
        expect_list(events, {CHECKBOX_STATE_EVENT_SELECTED})
        expect_eq(group:getWidgetByName("box"), nil)
    end)
end)

test("a slider removes itself at its first change", function()
    local bar = TEST_TEMP_DIR .. "/bar.png"
    local white = {}
    for i = 1, 100 * 10 * 4 do
        white[i] = 255
    end
    assert(writePng(bar, 100, 10, white), "writePng " .. bar)
    onStage(function(group)
        local slider = Slider:create()
        slider:setName("slider")
        slider:setTouchEnabled(true)
        slider:loadBarTexture(bar)
        slider:setPosition(sgp(64, 64))
        addToGroup(group, slider)
        local events = {}
        slider:addEventListenerSlider(function(sender, event)
            events[#events + 1] = sender:getPercent()
            sender:removeFromParent()
        end)
        pressMoveRelease()
        expect_list(events, {50}, "only the press")
        expect_eq(group:getWidgetByName("slider"), nil)
    end)
end)

test("a list view removes itself when an item is pressed", function()
    onStage(function(group)
        local list = ListView:create()
        list:setName("list")
        list:setTouchEnabled(true)
        list:setSize(SGSize(128, 128))
        local item = Button:create()
        item:setTouchEnabled(true)
        item:ignoreContentAdaptWithSize(false)
        item:setSize(SGSize(128, 128))
        list:pushBackCustomItem(item)
        list:refreshView()
        addToGroup(group, list)
        local events = {}
        list:addEventListenerListView(function(sender, event)
            events[#events + 1] = event
            sender:removeFromParent()
        end)
        pressMoveRelease()
        expect_list(events, {LISTVIEW_ONSELECTEDITEM_START}, "the release found no list")
        expect_eq(group:getWidgetByName("list"), nil)
    end)
end)

test("a page view removes itself when its turn ends", function()
    onStage(function(group)
        local view = PageView:create()
        view:setName("pages")
        view:setSize(SGSize(128, 128))
        view:addPage(Layout:create())
        view:addPage(Layout:create())
        addToGroup(group, view)
        local events = {}
        view:addEventListenerPageView(function(sender, event)
            events[#events + 1] = event
            sender:removeFromParent()
        end)
        view:scrollToPage(1)
        for _ = 1, 60 do
            drawFrame()
        end
        expect_list(events, {PAGEVIEW_EVENT_TURNING})
        expect_eq(group:getWidgetByName("pages"), nil)
    end)
end)

test("a touch listener leaves the bound call that delivered its touch its values", function()
    onStage(function(group)
        local button = placed(group, Button, "button")
        local events = 0
        button:addTouchEventListener(function()
            events = events + 1
        end)
        expect_eq(touch("began", 64, 64), 3, "values the touch call still has")
        touch("ended", 64, 64)
        expect_eq(events, 2, "events")
        button:removeFromParent()
    end)
end)
