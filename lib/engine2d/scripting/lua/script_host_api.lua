-- Script reference of what the script host sets up before any module opens, and of what the
-- launch sets before the first script runs.
return {
    module = "script host",
    intro = [[
Every script runs in one Lua state (LuaJIT, Lua 5.1 language) with the standard libraries, the
engine's modules and `tolua`, the helpers of bound objects: `tolua.type` names an object's class,
`tolua.cast` views it as another class it really is, and a peer table (`tolua.setpeer`) adds
script fields and functions to one native object. `print` goes to the program's log.

```lua
local sprite = SGSprite:create()
print(tolua.type(sprite))                -- SGSprite
local node = tolua.cast(sprite, "SGNode")
print(node:getTag())                     -- -1, read through the base class
tolua.setpeer(sprite, {kind = "card"})
print(tolua.getpeer(sprite).kind)        -- card
```
]],
    summary = "The Lua state every script runs in: the standard Lua and LuaJIT libraries, the "
              .. "binding runtime's `tolua` table, a timed `print`, loading script archives and "
              .. "the path of the first script. Native calls nest at most 200 deep: a call "
              .. "into native code that calls back into scripts (an enter handler adding a node "
              .. "with the same handler, an SQL function running SQL on its own database) "
              .. "that would nest deeper raises \"too many nested calls: ...\" in the calling "
              .. "script instead of running.",
    tables = {
        {name = "tolua", summary = "The binding runtime's helpers for bound objects and classes.",
         functions = {
             {"type", "tolua.type(value) -> string",
              "The bound class name of an object or class table (\"SGSprite\"), else the Lua "
              .. "type name."},
             {"cast", "tolua.cast(object, className) -> object | nil",
              "The same native object seen as another bound class: its own class, a base of "
              .. "it, or for an engine object any bound class its native object is. A class the "
              .. "object is not gives nil and one log line naming both classes; nil too for nil "
              .. "or a released object. A cast to a derived class keeps the object's peer "
              .. "visible."},
             {"takeownership", "tolua.takeownership(object) -> boolean",
              "Makes Lua delete the native value when the object is collected. False, and "
              .. "nothing changes, for an engine object (its reference count keeps it), for "
              .. "a value that holds no live native value, for a value the collection frees "
              .. "already (the geometry and colour values scripts make and getters return), "
              .. "for a field of another value (rect.origin) and for a userdata that is no "
              .. "bound value (a database, a file)."},
             {"releaseownership", "tolua.releaseownership(object) -> boolean",
              "Stops Lua from deleting the native value at collection; false for a value "
              .. "that holds no live native value, for a geometry or colour value a script "
              .. "made or a getter returned, which lives inside its userdata and goes with it, "
              .. "for a field of another value and for a userdata that is no bound value. For "
              .. "an engine object made with new_local the reference its collection held "
              .. "becomes the script's (one, however often it is called), given up with "
              .. "release."},
             {"inherit", "tolua.inherit(table, nativeObject)",
              "Makes a Lua table pass for the native object in bound calls and look up its "
              .. "missing keys there. Anything but a table and a value raises an error."},
             {"setpeer", "tolua.setpeer(object, peer)",
              "Gives the object a Lua table of its own fields, searched before its class; nil "
              .. "removes it. Anything but a userdata and a table or nil raises an error."},
             {"getpeer", "tolua.getpeer(object) -> table | nil",
              "The object's peer table, nil when it has none."},
         }},
    },
    functions = {
        {"print", "print(...)",
         "Logs one line: the seconds since the state started (4 decimals) in brackets, then the "
         .. "arguments two spaces apart; tables and functions show as their type name."},
        {"SGLuaLoadChunksFromZIP", "SGLuaLoadChunksFromZIP(zipFileName) -> boolean",
         "Reads a zip archive through the file search paths (decrypting signed data when the "
         .. "script cipher is on) and puts each entry that compiles into package.preload under "
         .. "its name in the archive (\"./a\" as \"a\"); false when the archive cannot be "
         .. "read or none of its entries loads (each one that does not is logged with the "
         .. "reason: a compression method other than stored and deflated, an encryption, "
         .. "damage or a compile error), nothing without an argument."},
    },
    values = {
        {"__LUA_STARTUP_FILE__", "string",
         "The full path of the first script the program ran (scripts/main.lua of the bundle), "
         .. "with \"/\" as separator."},
    },
}
