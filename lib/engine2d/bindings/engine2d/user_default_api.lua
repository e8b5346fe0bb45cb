-- Script reference of the shared settings' hand-written purge, which replaces the generated one.
return {
    module = "shared settings",
    summary = "Replaces `SGUserDefault.purgeSharedUserDefault` with a purge that also lets go of "
              .. "the scripts' handle on the settings it frees.",
    intro = [[
The settings object is one for the whole program: `SGUserDefault:sharedUserDefault()` gives
it, and the purge writes what is pending and frees it. A script that kept the object from
before the purge holds a handle to a freed object: a call on it raises an error instead of
reading freed memory, and `SGUserDefault:sharedUserDefault()` gives the new object, read
again from the file.

```lua
local settings = SGUserDefault:sharedUserDefault()
settings:setIntegerForKey("deals", 3)
SGUserDefault:purgeSharedUserDefault()
print(tolua.isnull(settings))                                         -- true
print(SGUserDefault:sharedUserDefault():getIntegerForKey("deals"))    -- 3
```
]],
    classes = {
        {
            name = "SGUserDefault",
            functions = {
                {"purgeSharedUserDefault", "SGUserDefault:purgeSharedUserDefault()",
                 "Writes what is pending and frees the settings; the next `sharedUserDefault` "
                     .. "reads the file again. Handles scripts kept to the freed settings answer "
                     .. "`tolua.isnull` with true."},
            },
        },
    },
}
