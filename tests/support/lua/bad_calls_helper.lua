-- Calls of script functions with arguments no script should pass, for the <topic>_test.lua
-- scripts that show a binding survives them. A script loads it with
--   dofile(<its folder> .. "../../../support/lua/bad_calls_helper.lua")

-- Calls each function of the table once with each argument list and returns, sorted, the calls
-- whose error does not name the function, as "name: message". An error names its function
-- when it holds 'name' in quotes, or "name: " where a guarded function's error starts.
-- A call that crashes ends the test process, so returning at all shows the program lives on.
function functions_not_naming_themselves(functions, argumentLists)
    local wrong = {}
    for name, fn in pairs(functions) do
        for _, arguments in ipairs(argumentLists) do
            local ok, message = pcall(fn, unpack(arguments, 1, arguments.n or #arguments))
            local text = not ok and " " .. tostring(message)
            if text and not text:find("'" .. name .. "'", 1, true) and
               not text:find(" " .. name .. ": ", 1, true) then
                wrong[#wrong + 1] = name .. ":" .. text
            end
        end
    end
    table.sort(wrong)
    return table.concat(wrong, "\n")
end

-- The functions of the table bound to self, for calling methods with argument lists.
function bound_methods(methods, self)
    local bound = {}
    for name, fn in pairs(methods) do
        if type(fn) == "function" then
            bound[name] = function(...) return fn(self, ...) end
        end
    end
    return bound
end

-- The globals of those names.
function globals_named(names)
    local functions = {}
    for _, name in ipairs(names) do
        functions[name] = _G[name]
    end
    return functions
end
