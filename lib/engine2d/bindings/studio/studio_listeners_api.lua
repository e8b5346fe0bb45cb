-- Script reference of the Studio classes' functions bound by hand: the armature, timeline and
-- widget listeners, layout margins and the variables that reach a second native base.
return {
    module = "Studio and UI listeners",
    summary = "Script functions as the listeners of armatures, timelines and UI widgets; "
              .. "layout margins as tables; widgets made with new come initialised.",
    classes = {
        {name = "SGArmatureAnimation",
         functions = {
             {"setMovementEventCallFunc", "animation:setMovementEventCallFunc(handler)",
              "Calls the function when a movement starts, completes or completes a loop, "
              .. "replacing the one set before."},
             {"setFrameEventCallFunc", "animation:setFrameEventCallFunc(handler)",
              "Calls the function at every frame event of the playing movement, replacing the "
              .. "one set before."},
         }},
        {name = "SGArmatureDataManager",
         functions = {
             {"addArmatureFileInfoAsync",
              "manager:addArmatureFileInfoAsync(configFilePath, handler)",
              "Loads an armature file in the background, calling the function with the "
              .. "progress."},
             {"addArmatureFileInfoAsync",
              "manager:addArmatureFileInfoAsync(imagePath, plistPath, configFilePath, handler)",
              "The same with the texture image and plist given (the form tried first)."},
         }},
        {name = "SGArmature",
         fields = {
             {"__SGBlendProtocol__", "SGBlendProtocol",
              "read only: the armature as its blend protocol, for setBlendFunc and "
              .. "getBlendFunc"},
         }},
        {name = "Widget",
         functions = {
             {"new", "Widget:new() -> Widget",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "Widget:new_local() -> Widget",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addTouchEventListener", "widget:addTouchEventListener(handler)",
              "Calls the function at each touch event of the widget, replacing the one set "
              .. "before."},
         }},
        {name = "CheckBox",
         functions = {
             {"new", "CheckBox:new() -> CheckBox",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "CheckBox:new_local() -> CheckBox",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerCheckBox", "checkBox:addEventListenerCheckBox(handler)",
              "Calls the function when the box is selected or unselected."},
         }},
        {name = "Slider",
         functions = {
             {"new", "Slider:new() -> Slider",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "Slider:new_local() -> Slider",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerSlider", "slider:addEventListenerSlider(handler)",
              "Calls the function when the slider's percentage changes."},
         }},
        {name = "TextField",
         functions = {
             {"new", "TextField:new() -> TextField",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "TextField:new_local() -> TextField",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerTextField", "textField:addEventListenerTextField(handler)",
              "Calls the function when the field gains or loses the keyboard and when text "
              .. "is inserted or deleted."},
         }},
        {name = "ScrollView",
         functions = {
             {"new", "ScrollView:new() -> ScrollView",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "ScrollView:new_local() -> ScrollView",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerScrollView", "scrollView:addEventListenerScrollView(handler)",
              "Calls the function when the view scrolls, reaches an edge or bounces."},
         },
         fields = {
             {"__UIScrollInterface__", "UIScrollInterface",
              "read only: the view as its scroll interface"},
         }},
        {name = "PageView",
         functions = {
             {"new", "PageView:new() -> PageView",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "PageView:new_local() -> PageView",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerPageView", "pageView:addEventListenerPageView(handler)",
              "Calls the function when the view turns to another page."},
         },
         fields = {
             {"__UIScrollInterface__", "UIScrollInterface",
              "read only: the view as its scroll interface"},
         }},
        {name = "ListView",
         functions = {
             {"new", "ListView:new() -> ListView",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "ListView:new_local() -> ListView",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
             {"addEventListenerListView", "listView:addEventListenerListView(handler)",
              "Calls the function when an item's selection starts and ends."},
         }},
        {name = "LayoutParameter",
         functions = {
             {"setMargin", "parameter:setMargin(margin)",
              "Sets the margin from a table {left, top, right, bottom} in points; a missing "
              .. "field counts as 0."},
             {"getMargin", "parameter:getMargin() -> table",
              "The margin as a new table {left, top, right, bottom} in points."},
         }},
        {name = "ActionTimeline",
         functions = {
             {"setFrameEventCallFunc", "timeline:setFrameEventCallFunc(handler)",
              "Calls the function at every event frame the timeline plays, replacing the one "
              .. "set before."},
             {"clearFrameEventCallFunc", "timeline:clearFrameEventCallFunc()",
              "Removes the frame event function."},
         }},
        {name = "Layout",
         functions = {
             {"new", "Layout:new() -> Layout",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "Layout:new_local() -> Layout",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "Button",
         functions = {
             {"new", "Button:new() -> Button",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "Button:new_local() -> Button",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "ImageView",
         functions = {
             {"new", "ImageView:new() -> ImageView",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "ImageView:new_local() -> ImageView",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "Label",
         functions = {
             {"new", "Label:new() -> Label",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "Label:new_local() -> Label",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "LabelAtlas",
         functions = {
             {"new", "LabelAtlas:new() -> LabelAtlas",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "LabelAtlas:new_local() -> LabelAtlas",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "LabelBMFont",
         functions = {
             {"new", "LabelBMFont:new() -> LabelBMFont",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "LabelBMFont:new_local() -> LabelBMFont",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "LoadingBar",
         functions = {
             {"new", "LoadingBar:new() -> LoadingBar",
              "Makes the widget, initialised and ready to use."},
             {"new_local", "LoadingBar:new_local() -> LoadingBar",
              "Makes the widget, initialised; it goes when its Lua value is collected."},
         }},
        {name = "SGComController",
         fields = {
             {"__SGInputDelegate__", "SGInputDelegate",
              "read only: the controller as its input delegate; valid while the controller "
              .. "lives"},
         }},
        {name = "SceneReader",
         functions = {
             {"purge", "reader:purge()",
              "Ends the shared scene reader; the next sharedSceneReader makes a new one, and "
              .. "calls on the ended reader's value raise an error."},
         }},
    },
    listeners = {
        {"SGArmatureAnimation:setMovementEventCallFunc",
         "handler(armature, movementType, movementID)",
         receives = {
             {"armature", "SGArmature", "the armature playing the movement"},
             {"movementType", "integer", "0 start, 1 complete, 2 loop complete"},
             {"movementID", "string", "the movement's name"},
         },
         when = "Called when a movement starts, completes, or completes one loop."},
        {"SGArmatureAnimation:setFrameEventCallFunc",
         "handler(bone, eventName, originFrameIndex, currentFrameIndex)",
         receives = {
             {"bone", "SGBone", "the bone whose frame carries the event"},
             {"eventName", "string", "the frame event's name"},
             {"originFrameIndex", "integer", "the frame the event is set on"},
             {"currentFrameIndex", "integer", "the frame being played"},
         },
         when = "Called for each frame event the animation passes."},
        {"SGArmatureDataManager:addArmatureFileInfoAsync", "handler(percent)",
         receives = {{"percent", "number", "how much is loaded, 0 to 1"}},
         when = "Called on the main thread as each part of the file is loaded."},
        {"ActionTimeline:setFrameEventCallFunc", "handler(frame)",
         receives = {{"frame", "Frame", "the event frame reached"}},
         when = "Called when the timeline plays a frame that carries an event."},
        {"Widget:addTouchEventListener", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the widget touched"},
             {"eventType", "integer", "TOUCH_EVENT_BEGAN, _MOVED, _ENDED or _CANCELED"},
         },
         when = "Called at each touch event of a touch-enabled widget."},
        {"CheckBox:addEventListenerCheckBox", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the check box"},
             {"eventType", "integer", "CHECKBOX_STATE_EVENT_SELECTED or _UNSELECTED"},
         },
         when = "Called when a touch selects or unselects the box."},
        {"Slider:addEventListenerSlider", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the slider"},
             {"eventType", "integer", "SLIDER_PERCENTCHANGED"},
         },
         when = "Called when a touch changes the slider's percentage."},
        {"TextField:addEventListenerTextField", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the text field"},
             {"eventType", "integer", "TEXTFIELD_EVENT_ATTACH_WITH_IME, _DETACH_WITH_IME, "
                                      .. "_INSERT_TEXT or _DELETE_BACKWARD"},
         },
         when = "Called when the field gets or loses the keyboard and when text is typed or "
                .. "deleted."},
        {"ScrollView:addEventListenerScrollView", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the scroll view"},
             {"eventType", "integer", "SCROLLVIEW_EVENT_SCROLL_TO_TOP ... "
                                      .. "SCROLLVIEW_EVENT_BOUNCE_RIGHT"},
         },
         when = "Called while the view scrolls, when it reaches an edge and when it bounces."},
        {"PageView:addEventListenerPageView", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the page view"},
             {"eventType", "integer", "PAGEVIEW_EVENT_TURNING"},
         },
         when = "Called when the view settles on a page."},
        {"ListView:addEventListenerListView", "handler(sender, eventType)",
         receives = {
             {"sender", "SGObject", "the list view"},
             {"eventType", "integer", "LISTVIEW_ONSELECTEDITEM_START or _END"},
         },
         when = "Called when a touch on an item begins and ends; getCurSelectedIndex() gives "
                .. "the item."},
    },
}
