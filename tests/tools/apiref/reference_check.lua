-- The main script of the reference check's bundle: walks what the running program registers
-- the way the reference's dump does and compares it with reference_names.lua. Any registered
-- name without an entry, any entry the program does not register, a wrong base or a value that
-- differs is listed by name, and the script fails.
local live = require("live_names")
local reference = require("reference_names")

local problems = {}

local function report(text)
    problems[#problems + 1] = text
end

local function compare(space, registered)
    local documented = reference[space]
    for name, entry in pairs(registered) do
        local expected = documented[name]
        if not (expected and expected.documented) then
            report("registered, no entry: " .. name
                   .. (expected and " (module " .. expected.module .. ")" or ""))
        elseif entry.kind == "class" and expected.base ~= entry.base then
            report("wrong base: " .. name .. " documented " .. tostring(expected.base)
                   .. ", registered " .. tostring(entry.base))
        elseif entry.kind == "constant" and expected.value ~= entry.value then
            report("wrong value: " .. name .. " documented " .. tostring(expected.value)
                   .. ", registered " .. tostring(entry.value))
        end
    end
    for name, expected in pairs(documented) do
        if expected.documented and not registered[name] then
            report("documented, not registered: " .. name .. " (module " .. expected.module .. ")")
        end
    end
end

compare("globals", live.globals(reference.standard))
compare("preloads", live.preloads(reference.standard))
for _, name in ipairs(reference.undocumentedListeners) do
    report("takes a script function, no listener entry: " .. name)
end

if #problems > 0 then
    table.sort(problems)
    for _, problem in ipairs(problems) do
        print("reference check: " .. problem)
    end
    error(#problems .. " differences between the script reference and the program")
end
print("reference check: the script reference matches the program")
