-- Script reference of the StageBuilder proxy's callback, bound by hand.
return {
    module = "StageBuilder functions",
    summary = "Script functions as the callbacks of the menu items and controls a StageBuilder "
              .. "document holds.",
    classes = {
        {name = "SGBProxy",
         functions = {
             {"setCallback", "proxy:setCallback(node, handler[, controlEvents])",
              "Calls the function when a menu item is activated or, for a control, on each "
              .. "event in the mask (default 1, touch down); any other node takes nothing."},
         }},
    },
    listeners = {
        {"SGBProxy:setCallback (menu item)", "handler(tag, menuItem)",
         receives = {
             {"tag", "integer", "the item's tag"},
             {"menuItem", "SGMenuItem", "the item that was activated"},
         },
         when = "Called when the menu item is activated."},
        {"SGBProxy:setCallback (control)", "handler(eventName, control)",
         receives = {
             {"eventName", "string", "the empty string"},
             {"control", "SGControl", "the control that sent the event"},
         },
         when = "Called for each control event of the mask the control sends."},
    },
}
