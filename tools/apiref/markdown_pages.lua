-- Writes the reference's Markdown: index.md and one page per module.

local util = require("reference_util")

local pages = {}

function pages.fileName(moduleName)
    return (moduleName:gsub("[^%w]+", "_")) .. ".md"
end

local function anchor(name)
    return (name:lower():gsub("[^%w_]", ""))
end

local function cell(text)
    return (tostring(text or ""):gsub("|", "\\|"):gsub("\n", " "))
end

local function code(text)
    return "`" .. cell(text) .. "`"
end

local function valueText(value)
    if type(value) ~= "number" then
        return ""
    end
    return value == math.floor(value) and string.format("%d", value) or string.format("%.9g", value)
end

local kNoEntry = "*(no entry yet)*"

-- The members of an owner ("Owner." prefix) grouped by kind, sorted by name.
local function membersOf(entries, prefix)
    local groups = {["function"] = {}, field = {}, constant = {}, value = {}}
    for name, entry in pairs(entries) do
        local member = name:sub(#prefix + 1)
        local isOwn = name:sub(1, #prefix) == prefix and not member:find(".", 1, true)
        if isOwn and groups[entry.kind] then
            table.insert(groups[entry.kind], {name = member, entry = entry})
        end
    end
    for _, group in pairs(groups) do
        table.sort(group, function(a, b) return a.name < b.name end)
    end
    return groups
end

local kMemberTables = {
    {kind = "function", title = "Functions", header = "| name | call form | what it does |"},
    {kind = "field", title = "Fields", header = "| name | type | what it holds |"},
    {kind = "constant", title = "Constants", header = "| name | value | what it means |"},
    {kind = "value", title = "Values", header = "| name | type | what it holds |"},
}

local function describe(entry)
    return cell(entry.text or (entry.documented and "" or kNoEntry))
end

-- The call forms of a function in one cell, one line each; a form given twice shows once.
local function formsCell(forms)
    local codes, seen = {}, {}
    for _, form in ipairs(forms) do
        if form ~= "" and not seen[form] then
            seen[form] = true
            codes[#codes + 1] = code(form)
        end
    end
    return table.concat(codes, "<br>")
end

-- The table row of one member: a function's forms share the row and its one description.
local function memberRow(kind, item)
    local entry = item.entry
    if kind == "function" then
        return {code(item.name), formsCell(entry.forms), describe(entry)}
    elseif kind == "constant" then
        return {code(item.name), valueText(entry.value), describe(entry)}
    end
    return {code(item.name), cell(entry.type), describe(entry)}
end

local function writeMembers(out, groups, heading)
    for _, memberTable in ipairs(kMemberTables) do
        local items = groups[memberTable.kind]
        if #items > 0 then
            out[#out + 1] = "\n" .. heading .. " " .. memberTable.title .. "\n\n"
                            .. memberTable.header .. "\n|---|---|---|\n"
            for _, item in ipairs(items) do
                out[#out + 1] = "| " .. table.concat(memberRow(memberTable.kind, item), " | ")
                                .. " |\n"
            end
        end
    end
end

local function sortedNamesOfKind(entries, kinds)
    local names = {}
    for name, entry in pairs(entries) do
        if kinds[entry.kind] then
            names[#names + 1] = name
        end
    end
    table.sort(names)
    return names
end

-- Owners of members this module adds to classes or tables it does not register itself.
local function addedOwners(entries)
    local owners = {}
    for name in pairs(entries) do
        local owner = name:match("^(.+)%.[^.]+$")
        if owner and not entries[owner] then
            owners[owner] = true
        end
    end
    return util.sortedKeys(owners)
end

local function classLink(model, class)
    local module = model.classModule[class]
    if not module then
        return code(class)
    end
    return "[" .. class .. "](" .. pages.fileName(module) .. "#" .. anchor(class) .. ")"
end

local function writeListeners(out, listeners)
    out[#out + 1] = "\n## Listeners\n\nWhat each script function handed to these functions "
                    .. "receives, and when it is called.\n"
    table.sort(listeners, function(a, b) return a[1] < b[1] end)
    for _, listener in ipairs(listeners) do
        out[#out + 1] = "\n### " .. listener[1] .. "\n\n" .. code(listener[2]) .. "\n\n"
                        .. cell(listener.when) .. "\n"
        if listener.receives and #listener.receives > 0 then
            out[#out + 1] = "\n| receives | type | what it is |\n|---|---|---|\n"
            for _, row in ipairs(listener.receives) do
                out[#out + 1] = "| " .. code(row[1]) .. " | " .. cell(row[2]) .. " | "
                                .. cell(row[3]) .. " |\n"
            end
        end
    end
end

-- The object types of the owner (a preload's name; nil: the module's own).
local function writeTypes(out, types, owner, heading)
    local started = false
    for _, typeDoc in ipairs(types) do
        if typeDoc.owner == owner then
            if not started then
                out[#out + 1] = "\n" .. heading .. " Object types\n"
                started = true
            end
            out[#out + 1] = "\n" .. heading .. "# " .. typeDoc.name .. "\n\n"
                            .. (typeDoc.summary or "") .. "\n"
                            .. "\n| name | call form | what it does |\n|---|---|---|\n"
            for _, row in ipairs(typeDoc.functions or {}) do
                out[#out + 1] = "| " .. code(row[1]) .. " | " .. code(row[2]) .. " | "
                                .. cell(row[3]) .. " |\n"
            end
        end
    end
end

-- A base no module registers as a class is a type without functions: say that nothing comes
-- through it, so a reader does not look for its page.
local function baseLine(model, base)
    if not base then
        return "No base.\n"
    end
    if not model.classModule[base] then
        return "Base: " .. code(base) .. ", a type without functions: the class inherits "
               .. "nothing through it and answers only the functions below.\n"
    end
    return "Base: " .. classLink(model, base) .. ".\n"
end

function pages.modulePage(model, module)
    local out = {"# " .. module.name .. "\n\n"}
    if module.summary then
        out[#out + 1] = module.summary .. "\n"
    end
    -- The intro: Markdown of its own (how the module's parts fit together, an example).
    if module.intro then
        out[#out + 1] = "\n" .. module.intro:gsub("^%s+", ""):gsub("%s+$", "") .. "\n"
    end
    local entries = module.entries
    local classes = sortedNamesOfKind(entries, {class = true})
    if #classes > 0 then
        out[#out + 1] = "\n## Classes\n"
        for _, name in ipairs(classes) do
            local entry = entries[name]
            out[#out + 1] = "\n### " .. name .. "\n\n"
            out[#out + 1] = baseLine(model, entry.base)
            if entry.text then
                out[#out + 1] = "\n" .. entry.text .. "\n"
            end
            writeMembers(out, membersOf(entries, name .. "."), "####")
        end
    end
    local tables = sortedNamesOfKind(entries, {table = true})
    if #tables > 0 then
        out[#out + 1] = "\n## Tables\n"
        for _, name in ipairs(tables) do
            out[#out + 1] = "\n### " .. name .. "\n\n" .. (entries[name].text or "") .. "\n"
            writeMembers(out, membersOf(entries, name .. "."), "####")
        end
    end
    for _, owner in ipairs(addedOwners(entries)) do
        out[#out + 1] = "\n## Added to " .. owner .. "\n"
        writeMembers(out, membersOf(entries, owner .. "."), "###")
    end
    local globals = membersOf(entries, "")
    if #globals["function"] + #globals.constant + #globals.value + #globals.field > 0 then
        out[#out + 1] = "\n## Globals\n"
        writeMembers(out, globals, "###")
    end
    writeTypes(out, module.types, nil, "##")
    local preloads = sortedNamesOfKind(module.preloads, {preload = true})
    if #preloads > 0 then
        out[#out + 1] = "\n## Modules loaded with require\n"
        for _, name in ipairs(preloads) do
            out[#out + 1] = "\n### require(\"" .. name .. "\")\n\n"
                            .. (module.preloads[name].text or kNoEntry) .. "\n"
            writeMembers(out, membersOf(module.preloads, name .. "."), "####")
            writeTypes(out, module.types, name, "####")
        end
    end
    if #module.listeners > 0 then
        writeListeners(out, module.listeners)
    end
    return table.concat(out)
end

local function countKinds(module)
    local counts = {class = 0, ["function"] = 0, constant = 0, other = 0}
    for _, entry in pairs(module.entries) do
        if entry.registered then
            local kind = counts[entry.kind] and entry.kind or "other"
            counts[kind] = counts[kind] + 1
        end
    end
    for _, entry in pairs(module.preloads) do
        if entry.registered then
            counts.other = counts.other + 1
        end
    end
    return counts
end

function pages.index(model)
    local out = {"# Script API reference\n\n",
                 "Every name the game client's scripts can reach, generated at build time from "
                 .. "what the program registers, the package files of the generated modules and "
                 .. "the documentation file beside each module's binding source. The modules "
                 .. "are listed in the order the program opens them.\n\n",
                 "| module | classes | functions | constants | other names |\n",
                 "|---|---|---|---|---|\n"}
    for _, module in ipairs(model.modules) do
        local counts = countKinds(module)
        out[#out + 1] = "| [" .. module.name .. "](" .. pages.fileName(module.name) .. ") | "
                        .. counts.class .. " | " .. counts["function"] .. " | " .. counts.constant
                        .. " | " .. counts.other .. " |\n"
    end
    local libraries = {}
    for name, identity in pairs(model.standard) do
        -- The standard tables; _G and _VERSION are no libraries.
        if not name:find(".", 1, true) and identity == true and name ~= "_G"
           and name ~= "_VERSION" then
            libraries[#libraries + 1] = name
        end
    end
    table.sort(libraries)
    out[#out + 1] = "\n## Standard libraries\n\nThe standard Lua 5.1 and LuaJIT 2.1 libraries are "
                    .. "there as usual and not listed name by name: "
                    .. table.concat(libraries, ", ") .. ", and the base functions. A name a "
                    .. "module adds to a standard table, or a standard function it replaces, is "
                    .. "listed under that module.\n"
    out[#out + 1] = [[

## Reading a call form

- `SGSprite:create(fileName) -> SGSprite` is called on the class table; `sprite:setFlipX(flip)`
  on an object, named after its class.
- `qengine.createEffect()` is a function of a plain table; `sgp(x, y)` a global function.
- Arguments in brackets may be left out: `node:removeFromParentAndCleanup([cleanup])`.
- What follows `->` is returned; several results are separated by commas. `| nil` marks a
  result that may be nil, `| nothing` a call that may return no value at all: a variable
  assigned from it holds nil too, but `select("#", ...)` counts 0 and `print` shows an empty
  line.
- A name with several forms lists them in its one row, a line each; it accepts each of them,
  and the runtime tries them in turn.
- A **field** is read and written as `object.name`; a **constant** is a number in the class or
  global table, shown with the value the running program has.
- Functions that take a script function list, under **Listeners**, what that function receives
  and when it is called.
]]
    return table.concat(out)
end

return pages
