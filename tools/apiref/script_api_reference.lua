-- Writes the script API reference: index.md, one Markdown page per script module and
-- reference_names.lua, the documented names the reference check compares with the program.
--
--   luajit script_api_reference.lua OUTPUT_DIR DUMP BINDINGS_DIR -- DOC_FILE...
--
-- DUMP is what apiref_dump wrote: the truth for names, modules, bases and values. The
-- package files under BINDINGS_DIR give the generated modules' call forms and comments; the
-- documentation files (*_api.lua) override and complete them.

local here = arg[0]:match("^(.*)/[^/]*$") or "."
package.path = here .. "/?.lua;" .. package.path

local util = require("reference_util")
local readPackages = require("package_reader")
local readDocFiles = require("doc_files")
local buildModel = require("reference_model")
local pages = require("markdown_pages")
local live = dofile(here .. "/live_names.lua")

local outputDir, dumpPath, bindingsDir = arg[1], arg[2], arg[3]
if not (outputDir and dumpPath and bindingsDir and arg[4] == "--") then
    util.fail("usage: script_api_reference.lua OUTPUT_DIR DUMP BINDINGS_DIR -- DOC_FILE...")
end
local docPaths = {}
for i = 5, #arg do
    docPaths[#docPaths + 1] = arg[i]
end

local dump = dofile(dumpPath)
local moduleNames = {}
for _, module in ipairs(dump.modules) do
    moduleNames[#moduleNames + 1] = module.name
end

-- The three generated modules share one name space of classes; each package root adds its own.
local packages = {}
for _, root in ipairs({{bindingsDir .. "/engine2d", "Engine2d.pkg"},
                       {bindingsDir .. "/stagebuilder", "StageBuilder.pkg"},
                       {bindingsDir .. "/studio", "Studio.pkg"}}) do
    for name, entry in pairs(readPackages(root[1], root[2])) do
        packages[name] = packages[name] or entry
    end
end

local model = buildModel(dump, packages, readDocFiles(docPaths, moduleNames))

for _, module in ipairs(model.modules) do
    util.writeFile(outputDir .. "/" .. pages.fileName(module.name), pages.modulePage(model, module))
end
util.writeFile(outputDir .. "/index.md", pages.index(model))

-- Whether the name's row (a class's or table's paragraph) has a description.
local function isDescribed(entry)
    return entry.text ~= nil and entry.text:match("%S") ~= nil
end

-- The checks' input: per name its kind, module, base, value, whether an entry documents it,
-- whether its row has a description and a function's call forms; per object type the forms of
-- its functions.
local function namesOf(field)
    local names = {}
    for _, module in ipairs(model.modules) do
        for name, entry in pairs(module[field]) do
            names[name] = {kind = entry.kind, module = module.name, base = entry.base,
                           value = entry.value, documented = entry.documented,
                           registered = entry.registered, described = isDescribed(entry),
                           forms = entry.kind == "function" and entry.forms or nil}
        end
    end
    return names
end
local typeForms = {}
for _, module in ipairs(model.modules) do
    for _, typeDoc in ipairs(module.types) do
        local functions = typeForms[typeDoc.name] or {}
        typeForms[typeDoc.name] = functions
        for _, row in ipairs(typeDoc.functions or {}) do
            functions[row[1]] = functions[row[1]] or {}
            table.insert(functions[row[1]], row[2])
        end
    end
end
-- Per module in opening order: whether its page has a summary and how many names it lists.
local moduleRows = {}
for _, module in ipairs(model.modules) do
    local count = 0
    for _, field in ipairs({"entries", "preloads"}) do
        for _, entry in pairs(module[field]) do
            count = count + (entry.registered and 1 or 0)
        end
    end
    moduleRows[#moduleRows + 1] = {name = module.name, names = count,
                                   summarized = module.summary ~= nil
                                                and module.summary:match("%S") ~= nil}
end
util.writeFile(outputDir .. "/reference_names.lua",
               "-- Every name of the script API reference; written by script_api_reference.lua.\n"
               .. "return " .. live.serialize({standard = model.standard,
                                               globals = namesOf("entries"),
                                               preloads = namesOf("preloads"),
                                               types = typeForms, modules = moduleRows,
                                               undocumentedListeners = model.undocumentedListeners})
               .. "\n")

local undocumented = 0
for _, module in ipairs(model.modules) do
    for _, entry in pairs(module.entries) do
        if not entry.documented then
            undocumented = undocumented + 1
        end
    end
end
table.sort(model.misplaced)
for _, name in ipairs(model.misplaced) do
    print("script_api_reference: registered by another module: " .. name)
end
if undocumented > 0 then
    print("script_api_reference: " .. undocumented .. " registered names have no entry yet")
end

-- Rows without description, counted per module page.
local undescribed, perModule = 0, {}
for _, module in ipairs(model.modules) do
    local count = 0
    for _, field in ipairs({"entries", "preloads"}) do
        for _, entry in pairs(module[field]) do
            count = count + (isDescribed(entry) and 0 or 1)
        end
    end
    if count > 0 then
        perModule[#perModule + 1] = module.name .. " " .. count
    end
    undescribed = undescribed + count
end
print("script_api_reference: " .. undescribed .. " rows without description"
      .. (undescribed > 0 and " (" .. table.concat(perModule, ", ") .. ")" or ""))
