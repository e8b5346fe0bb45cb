-- SGLuaObjcBridge.callStaticMethod against the native test class "BridgeTest".
local function call(method, arguments)
    return SGLuaObjcBridge.callStaticMethod("BridgeTest", method, arguments)
end

-- The text the native side gives for the arguments it received.
local function describe(method, arguments)
    local ok, text = call(method, arguments)
    expect_eq(ok, true, "success of " .. method)
    return text
end

local function echo(value)
    local ok, result = call("echo", {value})
    expect_eq(ok, true, "success of echo")
    return result
end

-- The ids in a text of "int:<id>" items.
local function ids(text)
    local list = {}
    for id in text:gmatch("int:(%d+)") do
        list[#list + 1] = tonumber(id)
    end
    return list
end

local function retainCount(id)
    return debug.getregistry()["lua_bridge_function_id_retain"][id]
end

test("numbers pass as ints when single precision keeps them whole, else as floats", function()
    expect_eq(describe("describe:and:and", {3.0, 3.5, -0.0}), "int:3 float:3.5 int:0")
    expect_eq(describe("describe:and:and", {2147483647, 2^31, -2^31}),
              "int:2147483647 float:2.14748365e+09 int:-2147483648")
    -- Single precision decides: 16777217 rounds to a whole float, 3.0000001 to 3.
    expect_eq(describe("describe:and", {16777217, 3.0000001}), "int:16777217 int:3")
    expect_eq(describe("describe:and:and", {1e300, 0.1, -1e300}),
              "float:inf float:0.100000001 float:-inf")
    expect_true(describe("describe", {0/0}):match("^float:%-?nan$"), "not a number")
end)

test("booleans, strings and __nil__", function()
    expect_eq(describe("describe:and:and", {true, "text", "__nil__"}),
              "bool:true string:text null")
    expect_eq(describe("describe:and", {false, "a\0b"}), "bool:false string:a\0b")
    expect_eq(describe("describe", {{"__nil__", x = "__nil__"}}), "dict{1=null,x=null}")
end)

test("tables of numeric keys are arrays, others dictionaries with text keys", function()
    expect_eq(describe("describe", {{1, {2, {}}, {a = 3}}}),
              "array[int:1,array[int:2,array[]],dict{a=int:3}]")
    expect_eq(describe("describe", {{[1] = "one", [2.5] = true, name = "n", [-7] = 0}}),
              "dict{-7=int:0,1=string:one,2.5=bool:true,name=string:n}")
    -- The numeric keys keep their type while the dictionary takes their text.
    local mixed = {[1] = "a", b = "b"}
    describe("describe", {mixed})
    expect_eq(mixed[1], "a", "numeric key after the conversion")
end)

test("a dictionary table is the one argument", function()
    expect_eq(describe("describe", {name = "x", count = 2}), "dict{count=int:2,name=string:x}")
    -- A dictionary leaves the method's further arguments null.
    expect_eq(describe("describe:and", {only = 1}), "dict{only=int:1} null")
end)

test("array keys may be stored in any order", function()
    local backwards = {}
    for i = 40, 1, -1 do
        backwards[i] = i
    end
    local ok, text = call("describe", {backwards})
    expect_eq(ok, true, "success")
    expect_eq(text:sub(1, 24), "array[int:1,int:2,int:3,")
    expect_eq(text:sub(-7), "int:40]")
end)

test("results convert by their type", function()
    local cases = {{"void", nil}, {"bool", true}, {"int", -42}, {"null", nil}}
    for _, case in ipairs(cases) do
        local ok, value = call("result", {case[1]})
        expect_eq(ok, true, case[1] .. " success")
        expect_eq(value, case[2], case[1] .. " result")
    end
    -- Floats arrive at single precision.
    local ok, value = call("result", {"float"})
    expect_eq(string.format("%.17g", value), "0.10000000149011612", "widened float")
end)

test("object results convert recursively", function()
    local ok, value = call("result", {"object"})
    expect_eq(ok, true, "success")
    expect_eq(value.byNumber["5"], "five", "integer key as text")
    expect_eq(value.byNumber[5], nil, "no numeric key")
    expect_eq(string.format("%.17g", value.double), "0.10000000149011612", "double")
    expect_eq(value.null, "<null>", "null object")
    expect_true(value.set:find("member", 1, true), "description of another object")
    expect_list(value.list, {false, -3, 0.5}, "array")
end)

test("echo gives arguments back as they passed", function()
    expect_eq(echo(true), true)
    expect_eq(echo(3.0), 3)
    expect_eq(echo(3.5), 3.5)
    expect_eq(echo("__nil__"), nil)
    expect_eq(echo("text"), "text")
    local ok, value = call("echo", {x = {1, "two", {y = false}}})
    expect_eq(ok, true, "success")
    expect_list(value.x, {1, "two", value.x[3]}, "nested array")
    expect_eq(value.x[3].y, false, "nested dictionary")
end)

test("functions pass as ids that native code calls back", function()
    local function greet()
        return "hello"
    end
    local got = ids(describe("describe:and:and", {greet, greet, function() end}))
    expect_eq(got[2], got[1], "id of the same function")
    expect_eq(got[3], got[1] + 1, "id of the next function")
    expect_eq(retainCount(got[1]), 2, "retain count after passing it twice")
    expect_eq(retainCount(got[3]), 1, "retain count of the other")
    expect_eq(debug.getregistry()["lua_bridge_function_id"][greet], got[1], "registered id")
    expect_eq(describe("call", {got[1]}), "hello")
    expect_eq(describe("describe", {{f = greet}}), "dict{f=int:" .. got[1] .. "}")
    expect_eq(retainCount(got[1]), 3, "retain count after a dictionary")
end)

test("a released function is forgotten at count 0", function()
    local f = function() return "f" end
    local id = ids(describe("describe:and", {f, f}))[1]
    expect_eq(describe("release", {id}), 1)
    expect_eq(describe("call", {id}), "f")
    expect_eq(describe("release", {id}), 0)
    expect_eq(describe("release", {id}), -1)
    local ok, code = call("call", {id})
    expect_eq(ok, false, "call after release")
    expect_eq(code, -4, "code after release")
    expect_eq(debug.getregistry()["lua_bridge_function_id"][f], nil, "function forgotten")
    -- Passed again, it takes a new id: ids are never reused.
    expect_true(ids(describe("describe", {f}))[1] > id, "new id")
end)

test("a script error in a called function is the method's failure", function()
    local id = ids(describe("describe", {function() error("inner") end}))[1]
    local ok, code = call("call", {id})
    expect_eq(ok, false, "success")
    expect_eq(code, -4, "code")
end)
