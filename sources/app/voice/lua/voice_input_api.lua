-- Script reference of the voice input functions.
return {
    module = "voice input",
    intro = [[
Voice input records the player and sends the recognised text back as JSON. Initialise once,
with the listeners set, and record between `vi_startRecord()` and `vi_stopRecord()`.

```lua
vi_setOnInit(function(isReady)
    print("voice input ready: " .. tostring(isReady))
end)
vi_setOnResponse(function(json)
    print("recognised: " .. json)
end)
vi_setOnError(function(json)
    print("voice input error: " .. json)
end)
vi_init()
```
]],
    summary = "Speech recognition: record the player's voice and receive the recognised text "
        .. "through handlers.",
    functions = {
        {"vi_init", "vi_init()",
         "Starts the speech engine when it is not running yet; the init handler hears when it is "
             .. "ready."},
        {"vi_setOnInit", "vi_setOnInit(handler)",
         "Sets the function called when the speech engine's start ends; a missing argument or a "
             .. "non-function removes it."},
        {"vi_setOnResponse", "vi_setOnResponse(handler)",
         "Sets the function that receives the recognised text; a missing argument or a "
             .. "non-function removes it."},
        {"vi_setOnError", "vi_setOnError(handler)",
         "Sets the function that receives recognition errors; a missing argument or a "
             .. "non-function removes it."},
        {"vi_startRecord", "vi_startRecord()", "Starts recording the microphone."},
        {"vi_stopRecord", "vi_stopRecord()",
         "Stops the recording and sends it for recognition; the answer reaches the response or "
             .. "the error handler."},
    },
    listeners = {
        {"vi_setOnInit", "handler(isReady)",
         receives = {
             {"isReady", "boolean", "true when the speech engine can record"},
         },
         when = "Called once the speech engine started by vi_init finished starting. An error it "
             .. "raises is logged and dropped."},
        {"vi_setOnResponse", "handler(json)",
         receives = {
             {"json", "string", "the recognition result as the speech engine's JSON text"},
         },
         when = "Called when a recording stopped by vi_stopRecord was recognised. An error it "
             .. "raises is logged and dropped."},
        {"vi_setOnError", "handler(json)",
         receives = {
             {"json", "string", "the error as the speech engine's JSON text"},
         },
         when = "Called when recording or recognition failed. An error it raises is logged and "
             .. "dropped."},
    },
}
