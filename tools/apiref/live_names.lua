-- Walks what a Lua state offers scripts and returns it as plain data. The reference's dump
-- program and the check that compares the reference with the running program both use it, so
-- both see the same names in the same way.
--
--   local live = dofile("live_names.lua")
--   live.standard()                  what a bare state holds, for the two walks below
--   live.globals(standard)           {[name] = entry}: globals, class and table members
--   live.preloads(standard[, skip])  {[name] = entry}: package.preload and what require gives
--   live.serialize(value)            the value as Lua source
--
-- An entry is {kind, base, value, type, id}. Kinds: "class" (base), "table", "function" (id),
-- "field", "constant" (a number: value), "value" (type), "preload". Members are named
-- "Owner.member". Everything is read raw, so no metatable a script set can interfere.

local live = {}

local rawget, next, type, getmetatable = rawget, next, type, getmetatable
local registry = debug.getregistry()

-- The binding runtime keeps its own table in some class metatables under this key.
local kRuntimeKeys = {tolua_ubox = true}

local function isIdentifier(key)
    return type(key) == "string" and key:match("^[%a_][%w_]*$") ~= nil and not kRuntimeKeys[key]
end

local function isClassTable(value)
    return type(value) == "table" and rawget(value, ".isclass") == true
end

-- The registry names the metatable of each registered class; its metatable is the base's. A
-- class without a base derives from the runtime's common root, which scripts never see.
local function baseOf(classTable)
    local metatable = getmetatable(classTable)
    local baseMetatable = metatable and getmetatable(metatable)
    local base = baseMetatable and registry[baseMetatable]
    if type(base) == "string" and base ~= "tolua_commonclass" then
        return base
    end
    return nil
end

-- A plain member: functions, numbers with their value, anything else with its type.
local function memberEntry(value)
    local kind = type(value)
    if kind == "function" then
        -- The identity tells a function a later module put in place of an earlier one.
        return {kind = "function", id = tostring(value)}
    elseif kind == "number" then
        return {kind = "constant", value = value}
    end
    return {kind = "value", type = kind}
end

local function recordFields(names, owner, metatable)
    local getters = metatable and rawget(metatable, ".get")
    if type(getters) ~= "table" then
        return
    end
    for key in next, getters do
        if isIdentifier(key) then
            names[owner .. "." .. key] = {kind = "field"}
        end
    end
end

-- A class: its own functions, constants and values live in its metatable (inherited ones in
-- the bases'); fields are the metatable's ".get" entries. Metamethods and the runtime's
-- dotted keys are no script names.
local function recordClass(names, name, classTable)
    names[name] = {kind = "class", base = baseOf(classTable)}
    local metatable = getmetatable(classTable)
    for key, value in next, metatable do
        if isIdentifier(key) and not key:match("^__") then
            names[name .. "." .. key] = memberEntry(value)
        end
    end
    recordFields(names, name, metatable)
end

-- What a name holds, to tell a standard function from one the host put in its place: LuaJIT
-- names its fast library functions "builtin#<n>" in every state; other functions are told
-- apart only as C or Lua functions, since their addresses differ from state to state.
local function identity(value)
    if type(value) ~= "function" then
        return true
    end
    local text = tostring(value)
    if text:match("builtin#") then
        return text
    end
    return debug.getinfo(value, "S").what
end

-- standard: what live.standard() gave on a bare state. Standard tables are walked only for
-- members they lack, so what a module adds to a standard table shows, and a standard function
-- a module replaced shows as its own.
function live.globals(standard)
    standard = standard or {}
    local names = {}
    local function isStandard(name, value)
        local known = standard[name]
        return known ~= nil and (known == true or known == identity(value))
    end
    for key, value in next, _G do
        if isIdentifier(key) and key ~= "_G" then
            if isClassTable(value) then
                recordClass(names, key, value)
            elseif type(value) == "table" then
                if not isStandard(key, value) then
                    names[key] = {kind = "table"}
                end
                for member, item in next, value do
                    local name = isIdentifier(member) and key .. "." .. member
                    if name and isClassTable(item) then
                        recordClass(names, name, item)
                    elseif name and not isStandard(name, item) then
                        names[name] = memberEntry(item)
                    end
                end
                recordFields(names, key, getmetatable(value))
            elseif not isStandard(key, value) then
                names[key] = memberEntry(value)
            end
        end
    end
    return names
end

-- The names of a bare state with what each holds, for live.globals and live.preloads.
function live.standard()
    local standard = {}
    for key, value in next, _G do
        if isIdentifier(key) then
            standard[key] = identity(value)
            if type(value) == "table" and key ~= "_G" then
                for member, item in next, value do
                    if isIdentifier(member) then
                        standard[key .. "." .. member] = identity(item)
                    end
                end
            end
        end
    end
    for key in next, package.preload do
        standard["package.preload." .. key] = true
    end
    return standard
end

-- skip: preload names not to require (loading them would do more than define names). Each
-- preload is walked as require gives it when nothing else is loaded: a module may add names to
-- another's table (LuaSocket's scripts fill the table of socket.core), so the preloads are
-- unloaded before each require and the walk does not depend on the order.
function live.preloads(standard, skip)
    standard = standard or {}
    skip = skip or {}
    local names, keys = {}, {}
    for key in next, package.preload do
        if type(key) == "string" and not standard["package.preload." .. key] then
            names[key] = {kind = "preload"}
            keys[#keys + 1] = key
        end
    end
    table.sort(keys)
    for _, key in ipairs(keys) do
        if not skip[key] then
            for _, loaded in ipairs(keys) do
                package.loaded[loaded] = nil
            end
            local ok, result = pcall(require, key)
            if ok and type(result) == "table" then
                for member, value in next, result do
                    if isIdentifier(member) then
                        names[key .. "." .. member] = memberEntry(value)
                    end
                end
            end
        end
    end
    return names
end

-- Lua source for a value of strings, numbers, booleans and tables, keys sorted, so the same
-- names always give the same text.
function live.serialize(value, indent)
    indent = indent or ""
    local kind = type(value)
    if kind == "string" then
        return string.format("%q", value)
    elseif kind == "number" then
        if value ~= value then
            return "0/0"
        elseif value == math.huge or value == -math.huge then
            return value > 0 and "math.huge" or "-math.huge"
        end
        return string.format("%.17g", value)
    elseif kind ~= "table" then
        return tostring(value)
    end
    local keys = {}
    for key in next, value do
        keys[#keys + 1] = key
    end
    table.sort(keys, function(a, b)
        if type(a) ~= type(b) then
            return type(a) == "number"
        end
        return a < b
    end)
    local inner = indent .. "  "
    local lines = {}
    for _, key in ipairs(keys) do
        local keyText = type(key) == "string" and isIdentifier(key) and key
                        or "[" .. live.serialize(key) .. "]"
        lines[#lines + 1] = inner .. keyText .. " = " .. live.serialize(value[key], inner) .. ","
    end
    if #lines == 0 then
        return "{}"
    end
    return "{\n" .. table.concat(lines, "\n") .. "\n" .. indent .. "}"
end

return live
