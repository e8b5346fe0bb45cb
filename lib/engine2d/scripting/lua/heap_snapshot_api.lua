-- Script reference of the heap snapshot module.
return {
    module = "heap snapshot",
    intro = [[
Take a snapshot before and after a scene and compare them: objects in the second that the first
lacks and that should be gone are leaks.

```lua
local before = SGLuaStackSnapshot()
local count = 0
for _ in pairs(before) do
    count = count + 1
end
print("objects reachable: " .. count)
```
]],
    summary = "A snapshot of every object reachable in the script heap, for finding leaks.",
    functions = {
        {"SGLuaStackSnapshot", "SGLuaStackSnapshot() -> table",
         "Walks everything reachable from the registry and answers a table from each table, "
             .. "function, userdata and thread (as a light userdata address) to a text: a first "
             .. "line saying what it is, then one line \"<referrer address> : <name>\" per object "
             .. "that refers to it. Raises an error when the bookkeeping state cannot be made."},
    },
}
