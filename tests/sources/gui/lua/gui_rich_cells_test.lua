-- Rich tiles and rich lists built and driven from scripts: the script fills the cells,
-- hears the cell updates and selections, and gets argument errors for bad calls.

-- A label of the cell's size added to a frame, for the script to write its item into.
local function add_label(frame)
    local label = gui.createLabel()
    label:setTextImage(gui.createLabelImage())
    label:setSize(frame:getSize(false))
    frame:addWidget(label)
    return label
end

test("a rich tile hands its new cells to the script", function()
    local tile = gui.createRichTile()
    tile:setSize(120, 100, false)
    test_node():addWidget(tile)
    tile:cellInfo(2, 3, 0, 0, 40, 50, false)
    expect_list({tile:getRows(), tile:getCols(), tile:getCount()}, {2, 3, 0})
    local positions = {}
    tile:setupCell(function(frame, position)
        positions[#positions + 1] = position
        expect_true(frame:equal(tile:getFrame(position)), "frame " .. position)
        add_label(frame):setText("cell " .. position)
    end)
    expect_eq(tile:getCount(), 6)
    expect_eq(#positions, 0, "calls for the first cells")
    tile:setCount(8)
    expect_list(positions, {7, 8})
    expect_list({tile:getSize(false)}, {120, 150})
    expect_eq(tile:getFrame(7):getName(), "frameCell")
    expect_list({tile:getFrame(8):getPosition(false)}, {40, 100})
    expect_eq(tile:getFrame(0), nil)
    expect_eq(tile:getFrame(9), nil)

    expect_eq(tile:getSelectIdx(), 0)
    tile:setSelectIdx(2)
    expect_eq(tile:getSelectIdx(), 2)
    expect_true(tile:getFrame(2):getChecked())
    run_frame()
    touch("began", 100, 70) -- third column, second row
    touch("ended", 100, 70)
    expect_eq(tile:getSelectIdx(), 6)
    tile:setSelectIdx(9)
    expect_eq(tile:getSelectIdx(), 0)

    -- Sizes in design units by default; a new set-up function replaces the frames.
    gui.setScaleFactor(2)
    tile:cellInfo(1, 2, 1, 1, 10, 10)
    gui.setScaleFactor(1)
    tile:setupCell(nil)
    tile:setCount(3)
    expect_list({tile:getFrame(2):getPosition(false)}, {22, 0})
    expect_list({tile:getFrame(3):getPosition(false)}, {0, 22})
    tile:getFrame(1):setUserData(5)
    expect_eq(tile:getFrame(1):getUserData(), 5)
end)

test("a thousand-item rich list driven from a script", function()
    local list = gui.createRichList()
    list:setSize(100, 90, false)
    list:enableVScroll()
    test_node():addWidget(list)
    list:cellInfo(0, 0, 50, 30, false)
    list:setupCell()
    expect_list({list:getRows(), list:getCols(), list:getCount()}, {3, 2, 8})
    -- Right after the set-up, slot i holds cell i.
    local labels = {}
    for cell = 1, list:getCount() do
        labels[cell] = add_label(list:getFrame(cell))
    end
    local updates = {}
    list:addEventListener(gui.EVENT_RICHLIST_CELLUPDATE, function(event, origin, target)
        expect_eq(event, gui.EVENT_RICHLIST_CELLUPDATE)
        local self = gui.castWidget(target, "gui.RichList")
        expect_true(self:equal(origin))
        local item, cell = self:getUpdateIdx()
        labels[cell]:setText("item " .. item)
        updates[#updates + 1] = item .. "@" .. cell
    end)
    local selections = {}
    list:addEventListener(gui.EVENT_RICHLIST_SELECTIDX_CHANGED, function(event, origin)
        selections[#selections + 1] = gui.castWidget(origin, "gui.RichList"):getSelectIdx()
    end)
    list:setMaxCount(1000)
    expect_eq(table.concat(updates, " "), "1@1 2@2 3@3 4@4 5@5 6@6 7@7 8@8")

    -- Drag the content up by 70 units over stepped frames: two lines recycled.
    updates = {}
    run_frame()
    touch("began", 50, 80)
    for step = 1, 7 do
        touch("moved", 50, 80 - 10 * step)
        run_frame()
    end
    touch("ended", 50, 10)
    run_frame()
    expect_eq(table.concat(updates, " "), "9@1 10@2 11@3 12@4")
    for item = 5, 12 do
        local cell = list:idx2CellIdx(item)
        expect_eq(labels[cell]:getText(), "item " .. item, "item " .. item)
    end
    expect_eq(list:idx2CellIdx(4), 0)
    expect_eq(list:idx2CellIdx(13), 0)

    -- Lines now start 10 units above the view: the point is on the second line, right.
    expect_eq(list:getSelectIdx(), 0)
    touch("began", 75, 25)
    touch("ended", 75, 25)
    expect_eq(list:getSelectIdx(), 8)
    list:setSelectIdx(0)
    -- The drag selected the cell it began on, then cancelled that when it moved the list.
    expect_list(selections, {5, 0, 8, 0})

    -- Item edits change the count, which the last update at the end shows.
    local function last_item()
        list:scrollToEnd()
        return (list:getUpdateIdx())
    end
    expect_eq(last_item(), 1000)
    list:pushBack()
    expect_eq(last_item(), 1001)
    list:popBack()
    list:popBack()
    expect_eq(last_item(), 999)
    list:remove(1000) -- past the last item
    list:insert(1000) -- after the last item
    expect_eq(last_item(), 1000)
    list:remove(1)
    expect_eq(last_item(), 999)
    updates = {}
    list:scrollToBegin()
    expect_eq(updates[1], "1@" .. list:idx2CellIdx(1))
    expect_eq(labels[list:idx2CellIdx(1)]:getText(), "item 1")
end)

test("rich tile and list argument errors", function()
    local tile = gui.createRichTile()
    local list = gui.createRichList()
    expect_eq(error_of(function() tile:setCount("many") end),
              "bad argument #1 to 'setCount' (number expected, got string)")
    expect_eq(error_of(function() list:cellInfo(1, 2) end),
              "bad argument #3 to 'cellInfo' (number expected, got no value)")
    expect_eq(error_of(function() tile:getFrame() end),
              "bad argument #1 to 'getFrame' (number expected, got no value)")
    expect_error(function() tile.getRows(list) end, "gui object expected")
    expect_error(function() list.setMaxCount(gui.createWidget(), 3) end, "gui object expected")
    -- Before the geometry and the cells, the calls change nothing.
    list:setMaxCount(5)
    list:scrollToEnd()
    list:setSelectIdx(1)
    expect_list({list:getCount(), list:getSelectIdx(), list:getUpdateIdx()}, {0, 0, 0, 0})
    tile:setCount(2)
    expect_eq(tile:getCount(), 2)
end)
