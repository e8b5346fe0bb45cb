-- Script reference of the intro video functions.
return {
    module = "intro video",
    intro = [[
Set the callback, then play the video by name; the callback runs once the video ended (or
could not play), and the game goes on from there.

```lua
qengine.setPlayVideoCallback(function()
    print("the intro is over")
end)
```
]],
    summary = "Plays the bundle's intro video and tells the scripts when it ends.",
    tables = {
        {
            name = "qengine",
            functions = {
                {"playVideo", "qengine.playVideo(name)",
                 "Plays the bundle's \"<name>.mp4\" over the top-left quarter of the visible "
                     .. "area, with a touch-to-skip title. A missing video, or a call while "
                     .. "another video shows, ends at once (on the next frame)."},
                {"setPlayVideoCallback", "qengine.setPlayVideoCallback(handler)",
                 "Sets the function called when a video ends or is skipped, releasing the one "
                     .. "set before; anything but a function removes it. It stays set across "
                     .. "videos."},
            },
        },
    },
    listeners = {
        {"qengine.setPlayVideoCallback", "handler()",
         receives = {},
         when = "Called with no arguments when the video of qengine.playVideo ends, is skipped "
             .. "or could not play."},
    },
}
