-- Script reference of the Studio module page: its summary, intro, the constants its functions
-- take and the key frame type timelines hand to scripts.
return {
    module = "Studio",
    summary = "Skeletal armatures, UI widgets and the readers of the editor's UI, scene and "
              .. "timeline files, with the UI actions and timeline animations those files hold.",
    intro = [[
The Studio module shows what the editor makes. Its classes fall into five groups:

- **Armatures.** `SGArmatureDataManager` loads armature files; `SGArmature:create(name)` makes
  a node of the named armature, whose `SGArmatureAnimation` (`armature:getAnimation()`) plays
  its movements. Bones (`SGBone`), skins, tweens and display slots are the parts it is made of.
- **Widgets.** `Widget` and its subclasses (`Layout`, `Button`, `Label`, `ScrollView`,
  `ListView`, ...) form trees; a `TouchGroup` puts a tree into a scene and feeds it touches.
  Widget positions are in points from the parent's lower left corner, y running up; sizes
  can be absolute or fractions of the parent's (`setSizeType`). `UIHelper` searches trees.
- **The GUI reader.** `GUIReader:shareReader():widgetFromJsonFile(path)` reads a UI file into
  a widget tree and files its UI animations with the `ActionManager`, which plays them by file
  name and animation name (`ActionObject`).
- **Scenes.** `SceneReader:sharedSceneReader():createNodeWithSceneFile(path)` reads a scene
  file into nodes with components (`SGComRender`, `SGComAudio`, `SGComAttribute`,
  `SGComController`).
- **Timelines.** `NodeReader:getInstance():createNode(path)` reads a node file;
  `ActionTimelineCache:getInstance():createAction(path)` gives the animation of the same file
  as an `ActionTimeline`, which plays on the tree's root with `runAction`.

```lua
local panel = Layout:create()
panel:setSize(SGSize(200, 100))
panel:setBackGroundColorType(LAYOUT_COLOR_SOLID)
panel:setBackGroundColor(sgc3(40, 40, 80))

local button = Button:create()
button:setName("play")
button:setTitleText("Play")
button:setPosition(SGPoint(100, 20)) -- 20 points above the panel's bottom edge
button:addTouchEventListener(function(sender, eventType)
    if eventType == TOUCH_EVENT_ENDED then
        print("pressed " .. sender:getName())
    end
end)
panel:addChild(button)

local found = UIHelper:seekWidgetByName(panel, "play")
print(found:getTitleText(), found:getBottomInParent()) -- Play  20

local group = TouchGroup:create() -- add group to a running scene to take touches
group:addWidget(panel)
```
]],
    constants = {
        {"BRIGHT_NONE", "Widget look: none shown (setBrightStyle)."},
        {"BRIGHT_NORMAL", "Widget look: normal."},
        {"BRIGHT_HIGHLIGHT", "Widget look: highlighted, as while pressed."},
        {"WidgetTypeWidget", "getWidgetType: a plain widget."},
        {"WidgetTypeContainer", "getWidgetType: a container (a layout)."},
        {"UI_TEX_TYPE_LOCAL", "Texture names are image files."},
        {"UI_TEX_TYPE_PLIST", "Texture names are frames of the sprite-frame cache."},
        {"TOUCH_EVENT_BEGAN", "Touch event: a touch began on the widget."},
        {"TOUCH_EVENT_MOVED", "Touch event: the touch moved."},
        {"TOUCH_EVENT_ENDED", "Touch event: the touch ended on the widget."},
        {"TOUCH_EVENT_CANCELED", "Touch event: the touch was cancelled or ended off it."},
        {"SIZE_ABSOLUTE", "Size type: the size in points."},
        {"SIZE_PERCENT", "Size type: fractions of the parent's size."},
        {"POSITION_ABSOLUTE", "Position type: the position in points."},
        {"POSITION_PERCENT", "Position type: fractions of the parent's size."},
        {"LAYOUT_COLOR_NONE", "Layout background: no colour."},
        {"LAYOUT_COLOR_SOLID", "Layout background: one colour."},
        {"LAYOUT_COLOR_GRADIENT", "Layout background: a gradient of two colours."},
        {"LAYOUT_ABSOLUTE", "Layout placement: children keep their own positions."},
        {"LAYOUT_LINEAR_VERTICAL", "Layout placement: a column from the top down."},
        {"LAYOUT_LINEAR_HORIZONTAL", "Layout placement: a row from the left."},
        {"LAYOUT_RELATIVE", "Layout placement: relative to the layout and named siblings."},
        {"LAYOUT_CLIPPING_STENCIL", "Clipping with the stencil buffer."},
        {"LAYOUT_CLIPPING_SCISSOR", "Clipping with the scissor box."},
        {"CHECKBOX_STATE_EVENT_SELECTED", "Check box event: the box was selected."},
        {"CHECKBOX_STATE_EVENT_UNSELECTED", "Check box event: the box was cleared."},
        {"LoadingBarTypeLeft", "Loading bar: grows from the left."},
        {"LoadingBarTypeRight", "Loading bar: grows from the right."},
        {"SLIDER_PERCENTCHANGED", "Slider event: the percent changed."},
        {"TEXTFIELD_EVENT_ATTACH_WITH_IME", "Text field event: the keyboard opened."},
        {"TEXTFIELD_EVENT_DETACH_WITH_IME", "Text field event: the keyboard closed."},
        {"TEXTFIELD_EVENT_INSERT_TEXT", "Text field event: text was typed."},
        {"TEXTFIELD_EVENT_DELETE_BACKWARD", "Text field event: a character was deleted."},
        {"SCROLLVIEW_DIR_NONE", "Scroll direction: none."},
        {"SCROLLVIEW_DIR_VERTICAL", "Scroll direction: up and down."},
        {"SCROLLVIEW_DIR_HORIZONTAL", "Scroll direction: left and right."},
        {"SCROLLVIEW_DIR_BOTH", "Scroll direction: both."},
        {"SCROLLVIEW_EVENT_SCROLL_TO_TOP", "Scroll event: the top edge was reached."},
        {"SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM", "Scroll event: the bottom edge was reached."},
        {"SCROLLVIEW_EVENT_SCROLL_TO_LEFT", "Scroll event: the left edge was reached."},
        {"SCROLLVIEW_EVENT_SCROLL_TO_RIGHT", "Scroll event: the right edge was reached."},
        {"SCROLLVIEW_EVENT_SCROLLING", "Scroll event: the content moved."},
        {"SCROLLVIEW_EVENT_BOUNCE_TOP", "Scroll event: the content bounced at the top."},
        {"SCROLLVIEW_EVENT_BOUNCE_BOTTOM", "Scroll event: the content bounced at the bottom."},
        {"SCROLLVIEW_EVENT_BOUNCE_LEFT", "Scroll event: the content bounced at the left."},
        {"SCROLLVIEW_EVENT_BOUNCE_RIGHT", "Scroll event: the content bounced at the right."},
        {"PAGEVIEW_EVENT_TURNING", "Page view event: the view turned to another page."},
        {"PAGEVIEW_TOUCHLEFT", "Page view: the drag went left."},
        {"PAGEVIEW_TOUCHRIGHT", "Page view: the drag went right."},
        {"LISTVIEW_GRAVITY_LEFT", "List view gravity: items to the left (a column)."},
        {"LISTVIEW_GRAVITY_RIGHT", "List view gravity: items to the right (a column)."},
        {"LISTVIEW_GRAVITY_CENTER_HORIZONTAL", "List view gravity: items centred (a column)."},
        {"LISTVIEW_GRAVITY_TOP", "List view gravity: items to the top (a row)."},
        {"LISTVIEW_GRAVITY_BOTTOM", "List view gravity: items to the bottom (a row)."},
        {"LISTVIEW_GRAVITY_CENTER_VERTICAL", "List view gravity: items centred (a row)."},
        {"LISTVIEW_ONSELECTEDITEM_START", "List view event: a touch began on an item."},
        {"LISTVIEW_ONSELECTEDITEM_END", "List view event: the touch on an item ended."},
        {"LINEAR_GRAVITY_NONE", "Linear gravity: none."},
        {"LINEAR_GRAVITY_LEFT", "Linear gravity: to the left of a column."},
        {"LINEAR_GRAVITY_TOP", "Linear gravity: to the top of a row."},
        {"LINEAR_GRAVITY_RIGHT", "Linear gravity: to the right of a column."},
        {"LINEAR_GRAVITY_BOTTOM", "Linear gravity: to the bottom of a row."},
        {"LINEAR_GRAVITY_CENTER_VERTICAL", "Linear gravity: centred in a row."},
        {"LINEAR_GRAVITY_CENTER_HORIZONTAL", "Linear gravity: centred in a column."},
        {"RELATIVE_ALIGN_NONE", "Relative alignment: none."},
        {"RELATIVE_ALIGN_PARENT_TOP_LEFT", "In the parent's top left corner."},
        {"RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL", "At the parent's top, centred."},
        {"RELATIVE_ALIGN_PARENT_TOP_RIGHT", "In the parent's top right corner."},
        {"RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL", "At the parent's left, centred."},
        {"RELATIVE_CENTER_IN_PARENT", "In the parent's centre."},
        {"RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL", "At the parent's right, centred."},
        {"RELATIVE_ALIGN_PARENT_LEFT_BOTTOM", "In the parent's bottom left corner."},
        {"RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL", "At the parent's bottom, centred."},
        {"RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM", "In the parent's bottom right corner."},
        {"RELATIVE_LOCATION_ABOVE_LEFTALIGN", "Above the named sibling, left edges aligned."},
        {"RELATIVE_LOCATION_ABOVE_CENTER", "Above the named sibling, centred."},
        {"RELATIVE_LOCATION_ABOVE_RIGHTALIGN", "Above the named sibling, right edges aligned."},
        {"RELATIVE_LOCATION_LEFT_OF_TOPALIGN", "Left of the named sibling, tops aligned."},
        {"RELATIVE_LOCATION_LEFT_OF_CENTER", "Left of the named sibling, centred."},
        {"RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN", "Left of the named sibling, bottoms aligned."},
        {"RELATIVE_LOCATION_RIGHT_OF_TOPALIGN", "Right of the named sibling, tops aligned."},
        {"RELATIVE_LOCATION_RIGHT_OF_CENTER", "Right of the named sibling, centred."},
        {"RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN", "Right of the named sibling, bottoms aligned."},
        {"RELATIVE_LOCATION_BELOW_LEFTALIGN", "Below the named sibling, left edges aligned."},
        {"RELATIVE_LOCATION_BELOW_CENTER", "Below the named sibling, centred."},
        {"RELATIVE_LOCATION_BELOW_RIGHTALIGN", "Below the named sibling, right edges aligned."},
        {"LAYOUT_PARAMETER_NONE", "Layout parameter type: the base, a margin only."},
        {"LAYOUT_PARAMETER_LINEAR", "Layout parameter type: LinearLayoutParameter."},
        {"LAYOUT_PARAMETER_RELATIVE", "Layout parameter type: UIRelativeLayoutParameter."},
        {"ATTACH_EMPTY_NODE", "Scene reading: a display is shown under a plain node."},
        {"ATTACH_RENDER_NODE", "Scene reading: a display node is the game object itself."},
        {"DEFAULT", "Scene reading: the default attach mode, ATTACH_EMPTY_NODE."},
        {"RICH_TEXT", "Rich element type: a run of text."},
        {"RICH_IMAGE", "Rich element type: an image."},
        {"RICH_CUSTOM", "Rich element type: a node."},
    },
    types = {
        {name = "Frame",
         summary = "One key frame of a timeline track, as handed to the function of "
                   .. "`actionTimeline:setFrameEventCallFunc` and held in "
                   .. "`timeline:getFrames()`. It has no functions of its own: a listener may "
                   .. "only keep it, compare it with the frames of a track and pass it to "
                   .. "`Timeline:addFrame`, `insertFrame` or `removeFrame`."},
    },
}
