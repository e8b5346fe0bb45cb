-- The extension table and scroll views through the Engine2d module: a table driven by a Lua
-- data source, its delegate events, the scroll view's handler, and the argument errors.

local function sourcedTable(count, handlers)
    local table = SGTableView:create(SGSize(100, 60))
    expect_eq(tolua.type(table), "SGTableView", "type")
    table:registerScriptHandler(function() return count end,
                                SGTableView.kNumberOfCellsInTableView)
    table:registerScriptHandler(function(view, index) return 20, 100 end,
                                SGTableView.kTableCellSizeForIndex)
    table:registerScriptHandler(function(view, index)
        local cell = view:dequeueCell()
        if cell == nil then
            cell = SGTableViewCell:new()
            handlers.made = (handlers.made or 0) + 1
        end
        return cell
    end, SGTableView.kTableCellSizeAtIndex)
    for kind, name in pairs(handlers.events or {}) do
        table:registerScriptHandler(function(view, cell)
            handlers.log[#handlers.log + 1] = name .. " " .. cell:getIdx()
        end, kind)
    end
    table:setVerticalFillOrder(kSGTableViewFillTopDown)
    table:reloadData()
    return table
end

test("a Lua data source fills the table and recycled cells come back", function()
    local handlers = {log = {}, events = {[SGTableView.kTableCellWillRecycle] = "recycle"}}
    local table = sourcedTable(3.9, handlers)
    expect_eq(table:getContentSize().height, 60, "3.9 cells make 3 rows of 20 points")
    expect_eq(table:getContentSize().width, 100, "width from the second result")
    expect_eq(table:cellAtIndex(0):getIdx(), 0, "cell 0 in use")
    expect_eq(handlers.made, 3, "three cells made")
    table:setContentOffset(sgp(0, 100))
    -- Past the end the last cell stays: an index beyond the cells counts as the last one.
    expect_list(handlers.log, {"recycle 0", "recycle 1"}, "scrolled out")
    local cell = table:dequeueCell()
    expect_eq(tolua.type(cell), "SGTableViewCell", "a freed cell")
end)

test("taps reach the delegate handlers; a second handler of a kind replaces the first", function()
    local handlers = {log = {}, events = {[SGTableView.kTableCellTouched] = "first"}}
    local table = sourcedTable(10, handlers)
    table:registerScriptHandler(function(view, cell)
        handlers.log[#handlers.log + 1] = "touched " .. cell:getIdx()
    end, SGTableView.kTableCellTouched)
    table:registerScriptHandler(function(view, cell)
        handlers.log[#handlers.log + 1] = "highlight " .. cell:getIdx()
    end, SGTableView.kTableCellHighLight)
    table:setDelegate(nil) -- changes nothing
    local scene = SGScene:create()
    scene:addChild(table)
    SGDirector:sharedDirector():runWithScene(scene)
    tick(0.1)
    tap(50, 320 - 50) -- the top row covers y 40..60
    expect_list(handlers.log, {"highlight 0", "touched 0"}, "events")
end)

test("a data source without handlers gives an empty table; nil cells are skipped", function()
    local table = SGTableView:create(SGSize(100, 60))
    table:setDataSource()
    table:reloadData()
    expect_eq(table:getContentSize().height, 0, "no cells")
    table:registerScriptHandler(function() return 2 end, SGTableView.kNumberOfCellsInTableView)
    table:registerScriptHandler(function() return 20, 100 end, SGTableView.kTableCellSizeForIndex)
    table:registerScriptHandler(function() return nil end, SGTableView.kTableCellSizeAtIndex)
    table:reloadData()
    expect_eq(table:cellAtIndex(0), nil, "a nil cell")
end)

test("a scroll view's handler gets the empty string; its delegate replaces the user object",
     function()
    local view = SGScrollView:create(SGSize(60, 60))
    view:setUserObject(SGString:create("mine"))
    local calls = {}
    view:registerScriptHandler(function(name) calls[#calls + 1] = name end,
                               SGScrollView.kScrollViewScroll)
    expect_true(view:getUserObject() ~= nil and tolua.type(view:getUserObject()) ~= "SGString",
                "the delegate is the user object")
    view:setContentOffset(sgp(0, -10))
    expect_list(calls, {""}, "one scroll")
    expect_eq(SGScrollView.kScrollViewZoom, 1, "class constant")
end)

test("argument errors name the function", function()
    expect_error(function() SGTableView:create(5) end, "error in function 'create'.", "size")
    local table = SGTableView:create(SGSize(10, 10))
    expect_error(function() table:registerScriptHandler("x", 1) end,
                 "error in function 'registerScriptHandler'.", "handler")
    expect_error(function() SGTableViewCell.new(5) end, "error in function 'new'.", "class")
end)
