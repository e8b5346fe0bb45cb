-- Script reference of the native bridge module.
return {
    module = "native bridge",
    intro = [[
```lua
local ok, result = SGLuaObjcBridge.callStaticMethod("NoSuchClass", "noSuchMethod", {})
print("bridge call: " .. tostring(ok) .. ", " .. tostring(result))
```
]],
    summary = "Calls static methods of native classes by name; only the classes and methods the "
        .. "program registers with the bridge can be reached (this desktop build registers none).",
    tables = {
        {
            name = "SGLuaObjcBridge",
            summary = "The one entry point of the bridge. Failures never raise: they answer false "
                .. "and a negative code (-1 bad call, -2 unknown class, -3 invalid method name, "
                .. "-4 the call or a conversion failed, -5 unknown method).",
            functions = {
                {"callStaticMethod",
                 "SGLuaObjcBridge.callStaticMethod(className, methodName, arguments) -> ok, result",
                 "Calls the named static method; arguments must be passed, as a table or nil: an "
                     .. "array gives one argument per element and must match the method's "
                     .. "argument count, any other table is the one argument, nil calls the method "
                     .. "without arguments. Answers true and the result (nil for none, booleans, "
                     .. "numbers, strings, tables), or false and the error code. A function "
                     .. "inside the arguments reaches the method as an integer id that it may "
                     .. "call back."},
            },
        },
    },
}
