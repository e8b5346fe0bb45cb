-- Script reference of the table view and scroll view functions bound by hand: script
-- functions in place of the delegate and data source.
return {
    module = "table view and scroll view",
    summary = "Scroll views and table views driven by script functions: a view calls the "
              .. "handlers registered for each kind of event, and a table view asks its "
              .. "handlers for its cell count, cell sizes and cells.",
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
         "handler(tableView, index) -> width, height",
         receives = {
             {"tableView", "SGTableView", "the view"},
             {"index", "integer", "the cell's index, from 0"},
         },
         when = "Asked for each cell's size in points; anything but two numbers makes it 0 by 0."},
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
