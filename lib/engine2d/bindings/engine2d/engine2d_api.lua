-- Script reference of the Engine2d module's hand-written names and of what every script
-- function handed to the module receives. The generated names take their call forms from the
-- package files beside this one.
return {
    module = "Engine2d",
    summary = "The 2D engine: nodes, sprites, actions, layers and scenes, labels, menus, "
              .. "particles, tile maps, textures, the director and scheduler, touch, keypad and "
              .. "accelerometer input, sound, the asset updater, controls, edit boxes and the "
              .. "scroll and table views. Nodes deliver their events to script functions added "
              .. "with `addNodeEventListener`.",
    intro = [==[
## How the module fits together

The **director** (`SGDirector:sharedDirector()`) owns the frame loop and a stack of
**scenes**; it shows one scene at a time. `runWithScene` shows the first, `replaceScene`
swaps the shown one (directly or through a transition such as `SGTransitionFade`),
`pushScene` and `popScene` stack them.

A scene is the root of a tree of **nodes**. Every drawable class derives from `SGNode`:
sprites show pictures, labels show text, layers take touches and keys, menus hold menu items.
`parent:addChild(child, zOrder, tag)` builds the tree; children are drawn in z order, those
of z order 0 or more over their parent, negative ones under it. A node in the running scene is
*running*: only then do its actions and scheduled updates run and does it get touches.

**Actions** change a node over time: `node:runAction(SGMoveTo:create(1, sgp(200, 100)))`.
They combine: `SGSequence` and `SGSpawn` play several in turn or at once, `SGRepeatForever`
repeats one, the `SGEase...` actions change their pace, `SGCallFunc` calls a Lua function
on the way. Functions that take several actions, frames or items want an `SGArray` filled
with `addObject`, not a Lua table.

The **scheduler** (`director:getScheduler()`) calls Lua functions every frame or every so
many seconds with `scheduleScriptFunc`; `node:scheduleUpdate()` calls a node's
`NODE_ENTER_FRAME_EVENT` listeners each frame. Nodes report touches, key presses and their
entering and leaving the scene to the listeners added with `addNodeEventListener`.

## Coordinates

Positions and sizes are in points, the units of the window's design size
(`director:getWinSize()`). The origin is the bottom-left corner of the window and y grows
upwards; angles are in degrees, clockwise. A node's position places its anchor point:
sprites and labels are centred on their position (anchor point (0.5, 0.5)), plain nodes start
at their bottom-left corner. Touch events give positions in these coordinates too.
(The widgets of the gui and Studio modules differ: their coordinates run down from the top
left.)

## Files

Every file name a function takes (pictures, fonts, sprite sheets, sounds) is looked up
through the search paths: the bundle's `res/` and `update_res/` folders, then those added
with `SGFileUtils:sharedFileUtils():addSearchPath`. Mounted paks are read before the disk, so a
name finds the pak's copy first. `SGFileUtils:sharedFileUtils():fullPathForFilename(name)`
shows where a name leads.

## Example

A scene with a sprite sliding back and forth, a label, and a function called every second.
As the `scripts/main.lua` of a bundle whose `res/images/` holds `spark.png` (the sample
bundle does), it runs as it stands:

```lua
local director = SGDirector:sharedDirector()
local size = director:getWinSize()
local scene = SGScene:create()

local spark = SGSprite:create("images/spark.png")
spark:setPosition(size.width / 2, size.height / 2)
scene:addChild(spark)

local label = SGLabelTTF:create("0 s", "DejaVu Sans", 32)
label:setPosition(size.width / 2, size.height / 2 + 100)
scene:addChild(label)

local moves = SGArray:create()
moves:addObject(SGMoveBy:create(1, sgp(150, 0)))
moves:addObject(SGMoveBy:create(1, sgp(-150, 0)))
spark:runAction(SGRepeatForever:create(SGSequence:create(moves)))

local scheduler = director:getScheduler()
local seconds, entry = 0, nil
entry = scheduler:scheduleScriptFunc(function()
    seconds = seconds + 1
    label:setString(seconds .. " s")
    if seconds == 10 then
        scheduler:unscheduleScriptEntry(entry)
    end
end, 1, false)

director:runWithScene(scene)
```
]==],
    classes = {
        {name = "SGScriptEventDispatcher",
         functions = {
             {"addNodeEventListener", "node:addNodeEventListener(event, handler[, tag]) -> id",
              "Adds a listener for one kind of event (NODE_EVENT, NODE_ENTER_FRAME_EVENT, "
              .. "NODE_TOUCH_EVENT, NODE_TOUCH_CAPTURE_EVENT, MENU_ITEM_CLICKED_EVENT, "
              .. "ACCELERATE_EVENT, KEYPAD_EVENT); returns its id, unique in the process."},
             {"removeNodeEventListener", "node:removeNodeEventListener(id)",
              "Removes the listener with that id; an unknown id does nothing."},
             {"removeNodeEventListenersByEvent", "node:removeNodeEventListenersByEvent(event)",
              "Removes the node's listeners of that event kind."},
             {"removeNodeEventListenersByTag", "node:removeNodeEventListenersByTag(tag)",
              "Removes the node's listeners added with that tag."},
             {"removeAllNodeEventListeners", "node:removeAllNodeEventListeners()",
              "Removes every listener of the node."},
         }},
        {name = "SGScheduler",
         functions = {
             {"scheduleScriptFunc", "scheduler:scheduleScriptFunc(handler, interval, paused) -> id",
              "Calls the function every interval seconds (every frame for 0), starting paused "
              .. "when paused is true; returns the entry id for unscheduleScriptEntry."},
             {"unscheduleScriptEntry", "scheduler:unscheduleScriptEntry(id)",
              "Stops the entry at the next update; an unknown id does nothing."},
         }},
        {name = "SGNotificationCenter",
         functions = {
             {"registerScriptObserver",
              "notificationCenter:registerScriptObserver(target, handler, name)",
              "Calls the function for every notification of that name, whoever posts it; "
              .. "nothing when the target observes the name already."},
             {"unregisterScriptObserver",
              "notificationCenter:unregisterScriptObserver(target, name)",
              "Removes the target's observers of that name."},
         }},
        {name = "SGDrawNode",
         functions = {
             {"drawPolygon",
              "drawNode:drawPolygon(vertices, count, fillColor, borderWidth, borderColor)",
              "Adds a convex polygon of the first count points of vertices, a table of SGPoint "
              .. "or an SGPointArray, filled with fillColor; a border of positive borderWidth "
              .. "and visible borderColor is drawn across its edges. A count below 3 or past "
              .. "the points given, or vertices of another kind, raise an argument error and "
              .. "add nothing."},
         }},
        {name = "SGFileUtils",
         functions = {
             {"getFileData", "fileUtils:getFileData(fileName) -> string | nil",
              "The file's bytes, zero bytes included, found through the search paths and paks; "
              .. "nil when it cannot be read."},
             {"getFileDataFromZip",
              "fileUtils:getFileDataFromZip(zipFilePath, fileName) -> string | nil",
              "The bytes of one entry of a zip archive; nil when the archive or entry cannot be "
              .. "read."},
         }},
        {name = "SGImage",
         functions = {
             {"getColor4B", "image:getColor4B(x, y) -> sgColor4B | nil",
              "The pixel in column x, row y (both from 1) as 0 to 255 components; nil for an "
              .. "image without data or a position outside it."},
             {"getColor4F", "image:getColor4F(x, y) -> sgColor4F | nil",
              "The same pixel as 0 to 1 components."},
         }},
    },
    tables = {
        {name = "tolua",
         functions = {
             {"getcfunction", "tolua.getcfunction(classOrObject, name) -> function | nil",
              "The native function a script replaced in the class (or a base), nil when no "
              .. "native function was replaced under that name."},
             {"isnull", "tolua.isnull(value) -> boolean",
              "Whether the value holds no live native object: true for nil, for anything that "
              .. "is no bound object and for an object the engine has destroyed."},
             {"resetcfunction", "tolua.resetcfunction(classOrObject, name)",
              "Puts back the native function a script replaced under the name, in the class or "
              .. "in the class of the object; nothing when no native function was replaced."},
         }},
    },
    listeners = {
        {"SGScriptEventDispatcher:addNodeEventListener (NODE_EVENT)", "handler(event)",
         receives = {
             {"event", "table", "the node event"},
             {"event.name", "string", "\"enter\", \"exit\", \"enterTransitionFinish\", "
                                      .. "\"exitTransitionStart\" or \"cleanup\""},
         },
         when = "Called when the node enters or leaves the running scene, when a transition "
                .. "into or out of it finishes or starts, and when it is cleaned up."},
        {"SGScriptEventDispatcher:addNodeEventListener (NODE_ENTER_FRAME_EVENT)",
         "handler(seconds)",
         receives = {{"seconds", "number", "the time since the last frame, in seconds"}},
         when = "Called every frame while the node's update is scheduled (node:scheduleUpdate())."},
        {"SGScriptEventDispatcher:addNodeEventListener (NODE_TOUCH_EVENT, one touch)",
         "handler(event) -> boolean",
         receives = {
             {"event", "table", "the touch"},
             {"event.name", "string", "\"began\", \"moved\", \"ended\" or \"cancelled\""},
             {"event.mode", "integer", "1: one touch at a time (kSGTouchesOneByOne)"},
             {"event.phase", "string", "\"targeting\" for NODE_TOUCH_EVENT, \"capturing\" for "
                                       .. "NODE_TOUCH_CAPTURE_EVENT"},
             {"event.x", "number", "the touch's position in GL points"},
             {"event.y", "number", "the touch's position in GL points"},
             {"event.prevX", "number", "the previous position in GL points"},
             {"event.prevY", "number", "the previous position in GL points"},
         },
         when = "Called for a layer or node with touches on in one-by-one mode. Returning false "
                .. "on \"began\" refuses the touch: that listener gets none of its later events."},
        {"SGScriptEventDispatcher:addNodeEventListener (NODE_TOUCH_EVENT, all at once)",
         "handler(event)",
         receives = {
             {"event", "table", "the touches"},
             {"event.name", "string", "\"began\", \"moved\", \"ended\", \"cancelled\", "
                                      .. "\"added\" or \"removed\""},
             {"event.mode", "integer", "0: all touches at once (kSGTouchesAllAtOnce)"},
             {"event.phase", "string", "\"targeting\" or \"capturing\""},
             {"event.points", "table", "per touch id (as a string): {id, x, y, prevX, prevY}"},
         },
         when = "Called for a layer with touches on in all-at-once mode, with every touch "
                .. "that changed."},
        {"SGScriptEventDispatcher:addNodeEventListener (NODE_TOUCH_CAPTURE_EVENT)",
         "handler(event) -> boolean",
         receives = {
             {"event", "table", "the touch, as for NODE_TOUCH_EVENT, with phase \"capturing\""},
         },
         when = "Called on the node's parents before the touched node gets the touch; returning "
                .. "false on \"began\" or \"moved\" keeps the touch from the node."},
        {"SGScriptEventDispatcher:addNodeEventListener (MENU_ITEM_CLICKED_EVENT)",
         "handler(tag, menuItem)",
         receives = {
             {"tag", "integer", "the item's tag"},
             {"menuItem", "SGMenuItem", "the item that was activated"},
         },
         when = "Called when the menu item is activated (touched and released on it)."},
        {"SGScriptEventDispatcher:addNodeEventListener (ACCELERATE_EVENT)", "handler(event)",
         receives = {
             {"event", "table", "the sample"},
             {"event.name", "string", "\"changed\""},
             {"event.x", "number", "acceleration along x, in g"},
             {"event.y", "number", "acceleration along y, in g"},
             {"event.z", "number", "acceleration along z, in g"},
             {"event.timestamp", "number", "the sample's time in seconds"},
         },
         when = "Called on a layer with the accelerometer on, at each sample."},
        {"SGScriptEventDispatcher:addNodeEventListener (KEYPAD_EVENT)", "handler(event)",
         receives = {
             {"event", "table", "the key"},
             {"event.name", "string", "\"clicked\""},
             {"event.key", "string", "\"back\" or \"menu\""},
         },
         when = "Called on a layer with the keypad on when the back or menu key is pressed."},
        {"SGCallFunc:create", "handler()",
         receives = {},
         when = "Called when the action runs; it gets no arguments."},
        {"SGCallFuncN:create", "handler(node)",
         receives = {{"node", "SGNode", "the node that runs the action"}},
         when = "Called when the action runs."},
        {"SGScheduler:scheduleScriptFunc", "handler(seconds)",
         receives = {{"seconds", "number", "the time since the last call, in seconds"}},
         when = "Called every interval (every frame for 0) until unscheduleScriptEntry(id); "
                .. "not while paused."},
        {"SGNotificationCenter:registerScriptObserver", "handler(name, object)",
         receives = {
             {"name", "string", "the notification's name"},
             {"object", "SGObject", "the object posted with it, nil when none"},
         },
         when = "Called when a notification of that name is posted."},
        {"SGTextureCache:addImageAsync", "handler(eventName, texture)",
         receives = {
             {"eventName", "string", "\"addImageAsync\""},
             {"texture", "SGTexture2D", "the loaded texture, nil when the image did not load"},
         },
         when = "Called at once when the texture is cached already, else on the main thread in "
                .. "a later frame, once the image is loaded in the background."},
        {"SGControl:addHandleOfControlEvent", "handler(eventName, control)",
         receives = {
             {"eventName", "string", "the empty string"},
             {"control", "SGControl", "the control that sent the events"},
         },
         when = "Called when the control sends one of the events given as the mask "
                .. "(SGControlEvent... values)."},
        {"SGEditBox:registerScriptEditBoxHandler", "handler(eventName, editBox)",
         receives = {
             {"eventName", "string", "\"began\", \"changed\", \"ended\", or on return "
                                     .. "\"returnDone\", \"returnSend\", \"returnSearch\", "
                                     .. "\"returnGo\" or \"return\" by the keyboard's return type"},
             {"editBox", "SGEditBox", "the edit box"},
         },
         when = "Called when editing begins, on every change of the text, and when editing "
                .. "ends (the return event first, then \"ended\")."},
        {"SGEditBox:addEditBoxEventListener", "handler(eventName, editBox)",
         receives = {
             {"eventName", "string", "as for registerScriptEditBoxHandler"},
             {"editBox", "SGEditBox", "the edit box"},
         },
         when = "The same handler as registerScriptEditBoxHandler, under another name."},
        {"AssetsManager:registerScriptHandler", "handler(eventName)",
         receives = {
             {"eventName", "string", "\"success\"; a progress percentage as text (\"45\"); or "
                                     .. "\"errorCreateFile\", \"errorNetwork\", "
                                     .. "\"errorNoNewVersion\", \"errorUncompress\", "
                                     .. "\"errorUnknown\""},
         },
         when = "Called on the main thread while an update downloads and when it succeeds or "
                .. "fails."},
    },
}
