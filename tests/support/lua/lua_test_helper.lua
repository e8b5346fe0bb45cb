-- Declaring and checking test cases for the <topic>_test.lua scripts.
local cases = {}

function test(name, fn)
    cases[#cases + 1] = {name = name, fn = fn}
end

local function describe(value)
    if type(value) == "string" then
        return string.format("%q", value)
    end
    return tostring(value)
end

local function fail(message, level)
    error(message, level + 1)
end

function expect_true(value, what)
    if not value then
        fail((what or "value") .. " is " .. describe(value) .. ", expected a true value", 2)
    end
end

function expect_eq(actual, expected, what)
    if actual ~= expected then
        fail((what or "value") .. " is " .. describe(actual) .. ", expected " ..
             describe(expected), 2)
    end
end

-- Compares arrays element by element (#expected elements and the lengths).
function expect_list(actual, expected, what)
    what = what or "list"
    if type(actual) ~= "table" then
        fail(what .. " is " .. describe(actual) .. ", expected a table", 2)
    end
    if #actual ~= #expected then
        fail(what .. " has " .. #actual .. " elements, expected " .. #expected, 2)
    end
    for i = 1, #expected do
        if actual[i] ~= expected[i] then
            fail(what .. "[" .. i .. "] is " .. describe(actual[i]) .. ", expected " ..
                 describe(expected[i]), 2)
        end
    end
end

-- Calls fn and expects it to raise an error whose message contains the plain text.
function expect_error(fn, text, what)
    local ok, message = pcall(fn)
    if ok then
        fail((what or "call") .. " raised no error, expected one with " .. describe(text), 2)
    end
    if not tostring(message):find(text, 1, true) then
        fail((what or "call") .. " raised " .. describe(message) .. ", expected one with " ..
             describe(text), 2)
    end
end

-- Bytes as space-separated hexadecimal pairs: "01 0a ff".
function hex(bytes)
    return (bytes:gsub(".", function(c) return string.format("%02x ", c:byte()) end):gsub(" $", ""))
end

function run_tests()
    local failures = {}
    for _, case in ipairs(cases) do
        local ok, message = xpcall(case.fn, debug.traceback)
        if not ok then
            failures[#failures + 1] = case.name .. ": " .. tostring(message)
        end
    end
    return #cases, failures
end

-- The error fn raises, without the script position: from "error in function" on for
-- argument errors, else the message after "file:line: "; nil when fn raises none.
function error_of(fn)
    local ok, message = pcall(fn)
    if ok then
        return nil
    end
    message = tostring(message)
    return message:match("(error in function.*)") or message:match("^[^\n]-:%d+: (.*)") or message
end

-- How many Lua functions the engine holds under handler ids.
function stored_handler_count()
    local count = 0
    for _ in pairs(debug.getregistry().toluafix_refid_function_mapping) do
        count = count + 1
    end
    return count
end

-- The text of a bound function's argument error, as error_of returns it.
function argument_error(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

-- Calls every C function of a bound class table (its own, not its bases') once with a nil
-- self and once with each of the bad selves listed (an object whose native side is deleted, a
-- value of another class), followed by the extra arguments, and returns the calls whose error
-- does not name the function, as "name: message". A call that crashes ends the test process,
-- so returning at all shows the program lives on. Functions that tolerate the bad self and
-- return nothing pass too.
function calls_not_naming_themselves(classTable, badSelves, ...)
    local wrong = {}
    local functions = {}
    -- A class table keeps its functions in its metatable; a plain table of functions, in itself.
    for _, source in ipairs({classTable, getmetatable(classTable) or {}}) do
        for name, fn in pairs(source) do
            if type(name) == "string" and type(fn) == "function" and not name:find("^[_.]") and
               debug.getinfo(fn, "S").what == "C" then
                functions[name] = functions[name] or fn
            end
        end
    end
    local names = {}
    for name in pairs(functions) do
        names[#names + 1] = name
    end
    table.sort(names)
    for _, name in ipairs(names) do
        for i = 0, #badSelves do
            local ok, message = pcall(functions[name], badSelves[i], ...)
            if not ok and not tostring(message):find("'" .. name .. "'", 1, true) then
                wrong[#wrong + 1] = name .. ": " .. tostring(message)
            end
        end
    end
    return wrong
end

-- calls_not_naming_themselves for each {class table, bad selves} pair with each list of extra
-- arguments, all failures together; the generated local constructor, which names itself "new"
-- in its errors, is let through.
function generated_calls_not_naming_themselves(classes, argumentLists)
    local wrong = {}
    for _, class in ipairs(classes) do
        for _, arguments in ipairs(argumentLists) do
            for _, call in ipairs(calls_not_naming_themselves(class[1], class[2],
                                                              unpack(arguments))) do
                if not call:find("^new_local: error in function 'new'") then
                    wrong[#wrong + 1] = call
                end
            end
        end
    end
    return wrong
end
