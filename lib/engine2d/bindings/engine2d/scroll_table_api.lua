-- Script reference of the table view and scroll view functions bound by hand: script
-- functions in place of the delegate and data source.
return {
    module = "table view and scroll view",
    summary = "Scroll views and table views driven by script functions: a view calls the "
              .. "handlers registered for each kind of event, and a table view asks its "
              .. "handlers for its cell count, cell sizes and cells.",
    intro = [[
An `SGScrollView` is a window of fixed size onto a larger container node: a finger drags the
container, which decelerates after the finger lifts and springs back past its edges. Nodes
added to the view go into the container; `setContentSize` sets the container's size.

An `SGTableView` is a scroll view that shows a list of `SGTableViewCell`s. It owns no data: it
asks the functions registered with `registerScriptHandler` for the number of cells, the size of
each cell (height first, then width, in points) and the cell to show at an index. Only visible
cells exist; a cell scrolled out is recycled, and the cell function takes it back with
`dequeueCell` to fill again. Other kinds report taps, presses and recycling. Cell indices
count from 0.

```lua
local names = {"Ace", "King", "Queen", "Jack"}
local view = SGTableView:create(SGSize(240, 160))
view:registerScriptHandler(function(tableView)
    return #names
end, SGTableView.kNumberOfCellsInTableView)
view:registerScriptHandler(function(tableView, index)
    return 40, 240 -- height, then width
end, SGTableView.kTableCellSizeForIndex)
view:registerScriptHandler(function(tableView, index)
    local cell = tableView:dequeueCell() or SGTableViewCell:new()
    cell:removeAllChildrenWithCleanup(true)
    local label = SGLabelTTF:create(names[index + 1], "DejaVu Sans", 20)
    label:setAnchorPoint(sgp(0, 0))
    cell:addChild(label)
    return cell
end, SGTableView.kTableCellSizeAtIndex)
view:registerScriptHandler(function(tableView, cell)
    print("picked " .. names[cell:getIdx() + 1])
end, SGTableView.kTableCellTouched)
view:setDirection(kSGScrollViewDirectionVertical)
view:setVerticalFillOrder(kSGTableViewFillTopDown)
view:reloadData()
local scene = SGScene:create()
scene:addChild(view)
SGDirector:sharedDirector():runWithScene(scene)
```
]],
    classes = {
        {name = "SGScrollView",
         functions = {
             {"setDelegate", "scrollView:setDelegate()",
              "Does nothing: the handlers of registerScriptHandler take the delegate's place."},
             {"registerScriptHandler", "scrollView:registerScriptHandler(handler, kind)",
              "Calls the function on scrolls (kind SGScrollView.kScrollViewScroll) or zooms "
              .. "(SGScrollView.kScrollViewZoom), replacing the one registered for that kind."},
         }},
        {name = "SGTableView",
         functions = {
             {"create", "SGTableView:create(size[, container]) -> SGTableView | nil",
              "Makes a table view of the given SGSize, asking its handlers for cells, with an "
              .. "optional container node; loads its cells at once. nil when it cannot be made."},
             {"setDelegate", "tableView:setDelegate()",
              "Does nothing: the handlers of registerScriptHandler take the delegate's place."},
             {"setDataSource", "tableView:setDataSource()",
              "Makes the view ask its handlers for the cell count, sizes and cells again "
              .. "(a new script data source)."},
             {"registerScriptHandler", "tableView:registerScriptHandler(handler, kind)",
              "Sets the function for one kind of event or question (SGTableView.kTableViewScroll "
              .. "... kNumberOfCellsInTableView), replacing the one registered for that kind."},
         }},
        {name = "SGTableViewCell",
         functions = {
             {"new", "SGTableViewCell:new() -> SGTableViewCell",
              "Makes an empty cell to fill with nodes and return from the cell handler."},
         }},
    },
    listeners = {
        {"SGScrollView:registerScriptHandler", "handler(eventName)",
         receives = {{"eventName", "string", "the empty string"}},
         when = "Called when the view scrolls (kScrollViewScroll) or zooms (kScrollViewZoom)."},
        {"SGTableView:registerScriptHandler (kTableViewScroll, kTableViewZoom)",
         "handler(tableView)",
         receives = {{"tableView", "SGTableView", "the view"}},
         when = "Called when the table view scrolls or zooms."},
        {"SGTableView:registerScriptHandler (kTableCellTouched ... kTableCellWillRecycle)",
         "handler(tableView, cell)",
         receives = {
             {"tableView", "SGTableView", "the view"},
             {"cell", "SGTableViewCell", "the cell touched, highlighted, unhighlighted or about "
                                         .. "to be recycled"},
         },
         when = "Called when a cell is touched, highlighted, unhighlighted or about to be "
                .. "recycled."},
        {"SGTableView:registerScriptHandler (kTableCellSizeForIndex)",
         "handler(tableView, index) -> height, width",
         receives = {
             {"tableView", "SGTableView", "the view"},
             {"index", "integer", "the cell's index, from 0"},
         },
         when = "Asked for each cell's size in points, height first; anything but two numbers "
                .. "makes it 0 by 0."},
        {"SGTableView:registerScriptHandler (kTableCellSizeAtIndex)",
         "handler(tableView, index) -> SGTableViewCell",
         receives = {
             {"tableView", "SGTableView", "the view"},
             {"index", "integer", "the cell's index, from 0"},
         },
         when = "Asked for the cell to show at the index: a recycled one from "
                .. "tableView:dequeueCell() or a new one."},
        {"SGTableView:registerScriptHandler (kNumberOfCellsInTableView)",
         "handler(tableView) -> count",
         receives = {{"tableView", "SGTableView", "the view"}},
         when = "Asked for the number of cells on every reload; a negative or missing count "
                .. "makes the table empty."},
    },
}
