-- The classes of the Engine2d module's second part and of the Studio module, compared class by
-- class with what scripts must find: the class table, its Lua base, its functions, fields,
-- variables and class constants, and for Studio classes whether the class has a collector and
-- that it has no function beyond its entry (hand-written bindings of the script host add further
-- functions to some Engine2d classes). Each difference is reported by class and name.

-- The Lua type a metatable stands for, as the binding runtime records it; "" for the common
-- class behaviour, the base of a class whose base is empty.
local function typeName(metatable)
    local name = debug.getregistry()[metatable]
    if name == nil or name == "tolua_commonclass" then
        return ""
    end
    return name
end

-- The differences of one class from its entry, as texts naming the class and the item; with
-- onlyListed, a function the entry does not list is one too.
local function differences(entry, onlyListed)
    local class = rawget(_G, entry.name)
    if type(class) ~= "table" or rawget(class, ".isclass") ~= true then
        return {entry.name .. ": no class table"}
    end
    local found = {}
    local function missing(kind, name)
        found[#found + 1] = entry.name .. ": no " .. kind .. " " .. name
    end
    local metatable = getmetatable(class)
    local baseMetatable = getmetatable(metatable)
    local base = baseMetatable and typeName(baseMetatable) or ""
    if base ~= entry.parent then
        found[#found + 1] = entry.name .. ": base " .. base .. ", expected " .. entry.parent
    end
    local listed = {}
    for _, name in ipairs(entry.functions) do
        listed[name] = true
        if type(rawget(metatable, name)) ~= "function" then
            missing("function", name)
        end
    end
    -- Events and the runtime's own entries start with "__" or "."; ".call" is a function.
    for name, value in pairs(onlyListed and metatable or {}) do
        if type(name) == "string" and type(value) == "function" and not listed[name] and
           not name:find("^__") and (name == ".call" or not name:find("^%.")) then
            found[#found + 1] = entry.name .. ": function " .. name .. " not expected"
        end
    end
    -- Fields and variables are read-only: a getter and no setter.
    local getters = rawget(metatable, ".get") or {}
    local setters = rawget(metatable, ".set") or {}
    for _, kind in ipairs({"fields", "variables"}) do
        for _, name in ipairs(entry[kind] or {}) do
            if rawget(getters, name) == nil then
                missing(kind == "fields" and "field" or "variable", name)
            elseif kind == "variables" and rawget(setters, name) ~= nil then
                found[#found + 1] = entry.name .. ": variable " .. name .. " can be set"
            end
        end
    end
    for _, constant in ipairs(entry.constants or {}) do
        if class[constant[1]] ~= constant[2] then
            found[#found + 1] = entry.name .. ": constant " .. constant[1] .. " is " ..
                                tostring(class[constant[1]]) .. ", expected " ..
                                tostring(constant[2])
        end
    end
    if entry.collected ~= nil and (rawget(metatable, ".collector") ~= nil) ~= entry.collected then
        found[#found + 1] = entry.name .. (entry.collected and ": no collector" or
                                           ": a collector")
    end
    return found
end

local function expectRegistered(manifest, count, onlyListed)
    expect_eq(#manifest, count, "classes in the manifest")
    local found = {}
    for _, entry in ipairs(manifest) do
        for _, difference in ipairs(differences(entry, onlyListed)) do
            found[#found + 1] = difference
        end
    end
    expect_eq(table.concat(found, "\n"), "", "differences")
end

test("the Engine2d module registers its second part's classes", function()
    expectRegistered(dofile(SCRIPT_DIR .. "/registration_manifest.lua"), 118)
end)

test("the Studio module registers its classes", function()
    local manifest = dofile(SCRIPT_DIR .. "/studio_manifest.lua")
    expectRegistered(manifest, 45, true)
    local studio = dofile(SCRIPT_DIR .. "/studio_names.lua")
    for i, entry in ipairs(manifest) do
        expect_eq(entry.name, studio.classes[i], "class " .. i)
    end
end)

test("the comparison names what is missing", function()
    local found = differences({name = "SGComRender", parent = "SGNode", collected = true,
                               functions = {"getNode", "create", "play"},
                               variables = {"__nothing__"}, constants = {{"kNone", 1}}}, true)
    expect_list(found, {
        "SGComRender: base SGComponent, expected SGNode",
        "SGComRender: no function play",
        "SGComRender: function setNode not expected",
        "SGComRender: no variable __nothing__",
        "SGComRender: constant kNone is nil, expected 1",
        "SGComRender: no collector",
    })
    expect_list(differences({name = "NoSuchClass", parent = "", functions = {}}),
                {"NoSuchClass: no class table"})
end)
