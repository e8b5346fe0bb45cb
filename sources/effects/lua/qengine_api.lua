-- Script reference of the qengine module.
return {
    module = "qengine",
    intro = [[
An effect is a node described by an effect XML file (particles, pictures and their key frames;
see the file formats' pages). Make one with `qengine.createEffect()`, read its file with
`effect:init(file)`, put it into the scene with `effect:addTo(parent)` and start it with
`effect:play()`; a play listener hears when it ends. The module also switches the log's copy to
the file "qdebug.log" and to the screen.

```lua
local scene = SGScene:create()
local effect = qengine.createEffect()
if effect:init("res/effects/card_play.xml") then
    effect:addTo(scene)
    effect:setPos(160, 120)
    effect:addPlayEventListener(function(event)
        print("effect event " .. event)
    end)
    effect:play(1)
end
SGDirector:sharedDirector():runWithScene(scene)
```
]],
    summary = "Particle and picture effects described in effect files, played as scene nodes, and "
        .. "the effects' resource caches.",
    tables = {
        {
            name = "qengine",
            summary = "Makes effects and manages the effect and texture caches.",
            functions = {
                {"createEffect", "qengine.createEffect() -> qengine.Effect",
                 "Makes an empty effect; load it with effect:init. It lives while the script "
                     .. "holds it or a parent node does."},
                {"dumpEffectInfo", "qengine.dumpEffectInfo()",
                 "Makes sure the effect picture cache exists; prints nothing."},
                {"removeUnusedEffectResource", "qengine.removeUnusedEffectResource()",
                 "Drops the cached effect animations no effect uses."},
                {"removeUnusedTextures", "qengine.removeUnusedTextures()",
                 "Drops the cached textures nothing uses."},
                {"print", "qengine.print(...)", "Does nothing; kept so scripts may call it."},
                {"writeToFile", "qengine.writeToFile(on)",
                 "true: writes the debug log to a file in the writable folder as well; false: "
                     .. "closes that file."},
                {"printToLabel", "qengine.printToLabel(on)",
                 "true: shows the debug log in an overlay on screen; false: removes the overlay."},
                {"animationByName",
                 "qengine.animationByName(file, first, last, fps) -> SGAnimation | nil",
                 "A new animation over the pictures first to last of the picture-animation "
                     .. "file (its format is the page picture-animation.md of the file formats), "
                     .. "each shown 1/fps seconds; nil for an empty name, no frames for a range "
                     .. "the file does not hold."},
            },
        },
    },
    types = {
        {
            name = "qengine.Effect",
            summary = "An effect node: its pictures and particles restart every period (the "
                .. "effect's frame count at 30 frames per second) for a number of periods. Its "
                .. "children live in a front and a back layer, the effect itself or nodes placed "
                .. "under other parents, which follow the effect's position, scale, rotation and "
                .. "visibility.",
            functions = {
                {"init", "effect:init(file [, front [, back]]) -> boolean",
                 "Loads the effect file and builds the effect; front and back are SGNode parents "
                     .. "for the front and back layers (nil: the effect itself). false when the "
                     .. "file does not load (logged with the file and the cause) or nests effects "
                     .. "too deep."},
                {"play", "effect:play([loops])",
                 "Shows the effect and plays loops periods from the start: 0 (the default) the "
                     .. "count the file gives, a negative number until stopped."},
                {"stop", "effect:stop()",
                 "Stops playing, hides the effect and tells the play-event listener; nothing "
                     .. "when it is not playing."},
                {"pause", "effect:pause()", "Pauses the effect where it is."},
                {"resume", "effect:resume()", "Goes on after a pause."},
                {"release", "effect:release()",
                 "Stops the effect, drops its pictures and its play-event listener and takes it "
                     .. "out of its parent."},
                {"getPos", "effect:getPos() -> x, y", "The position in the parent, in points."},
                {"setPos", "effect:setPos(x, y)",
                 "Moves the effect, and its placed layers, in points."},
                {"setPosX", "effect:setPosX(x)", "Sets the x position only."},
                {"setPosY", "effect:setPosY(y)", "Sets the y position only."},
                {"setScale", "effect:setScale(scale)",
                 "Scales the effect in both directions (1: natural size)."},
                {"setScaleX", "effect:setScaleX(scale)", "Scales the effect horizontally."},
                {"setScaleY", "effect:setScaleY(scale)", "Scales the effect vertically."},
                {"setVisible", "effect:setVisible(visible)",
                 "Shows or hides the effect and its placed layers."},
                {"setRotation", "effect:setRotation(degrees)",
                 "Rotates the effect clockwise, in degrees."},
                {"setRotationX", "effect:setRotationX(degrees)",
                 "Sets the rotation's x skew angle, in degrees."},
                {"setRotationY", "effect:setRotationY(degrees)",
                 "Sets the rotation's y skew angle, in degrees."},
                {"removeFromParent", "effect:removeFromParent()",
                 "Stops the effect, brings its placed layers back under it and takes it out of "
                     .. "its parent."},
                {"addTo", "effect:addTo(parent [, zOrder])",
                 "Adds the effect to the SGNode parent at the z order (default 0); nil does "
                     .. "nothing."},
                {"addChild", "effect:addChild(child [, zOrder])",
                 "Adds the SGNode as the effect's child at the z order (default 0); nil does "
                     .. "nothing."},
                {"isPlaying", "effect:isPlaying() -> boolean",
                 "Whether the effect is playing (also while paused)."},
                {"addPlayEventListener", "effect:addPlayEventListener(handler) -> number",
                 "Makes the function the effect's play-event listener, releasing the one before, "
                     .. "and returns its handler id; a non-function changes nothing and returns "
                     .. "nothing."},
                {"runAction", "effect:runAction(action)",
                 "Runs the SGAction on the effect; nil does nothing."},
                {"stopAction", "effect:stopAction(action)",
                 "Stops the SGAction; nil does nothing."},
                {"stopAllActions", "effect:stopAllActions()",
                 "Stops every action running on the effect."},
            },
        },
    },
    listeners = {
        {"qengine.Effect:addPlayEventListener", "handler(event, effect)",
         receives = {
             {"event", "number",
              "0 the effect stopped (its periods ran out, or stop), 3 the effect reached its "
                  .. "event frame"},
             {"effect", "userdata",
              "the effect as a bare pointer (light userdata), to compare with others"},
         },
         when = "Called on the main thread during the frame in which the effect stops or reaches "
             .. "the event frame its file names."},
    },
}
