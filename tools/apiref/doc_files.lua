-- Reads the hand-written documentation files (*_api.lua beside each module's binding source)
-- and flattens them into entries by script name, the form the package reader gives too.
--
--   local readDocFiles = require("doc_files")
--   local docs = readDocFiles(paths, moduleNames)
--   docs.globals["SGNode.addNodeEventListener"] = {kind, module, forms, text, base, type}
--   docs.preloads["lsqlite3.open"], docs.types["gui widget"], docs.listeners[i],
--   docs.summaries[module], docs.intros[module], docs.order[module] = {names in file order}

local util = require("reference_util")

local function problem(path, message)
    util.fail(path .. ": " .. message)
end

local function checkRows(path, where, rows, width)
    if rows == nil then
        return {}
    end
    if type(rows) ~= "table" then
        problem(path, where .. " must be a list")
    end
    for i, row in ipairs(rows) do
        if type(row) ~= "table" or #row < width then
            problem(path, where .. " entry " .. i .. " needs " .. width .. " strings")
        end
        for column = 1, width do
            if type(row[column]) ~= "string" then
                problem(path, where .. " entry " .. i .. " needs " .. width .. " strings")
            end
        end
    end
    return rows
end

local function readDocFiles(paths, moduleNames)
    local known = {}
    for _, name in ipairs(moduleNames) do
        known[name] = true
    end
    local docs = {globals = {}, preloads = {}, types = {}, listeners = {}, summaries = {}, intros = {},
                  order = {}}

    for _, path in ipairs(paths) do
        local chunk, loadProblem = loadfile(path)
        if not chunk then
            util.fail(loadProblem)
        end
        setfenv(chunk, {})
        local ok, file = pcall(chunk)
        if not ok or type(file) ~= "table" then
            problem(path, "must return a table" .. (ok and "" or ": " .. tostring(file)))
        end
        local module = file.module
        if not known[module] then
            problem(path, "module " .. tostring(module) .. " is not in the program's module list")
        end
        if file.summary then
            docs.summaries[module] = file.summary
        end
        if file.intro then
            docs.intros[module] = file.intro
        end
        docs.order[module] = docs.order[module] or {}
        local order = docs.order[module]

        local function add(space, name, entry)
            entry.module = module
            entry.path = path
            local existing = space[name]
            if existing and existing.forms and entry.forms then
                for _, form in ipairs(entry.forms) do
                    existing.forms[#existing.forms + 1] = form
                end
                existing.text = existing.text or entry.text
                return existing
            end
            space[name] = entry
            if space == docs.globals then
                order[#order + 1] = name
            end
            return entry
        end
        -- Functions, fields, constants and values of an owner ("" for globals).
        local function addMembers(space, owner, where, holder)
            local prefix = owner ~= "" and owner .. "." or ""
            for _, row in ipairs(checkRows(path, where .. " functions", holder.functions, 3)) do
                add(space, prefix .. row[1], {kind = "function", forms = {row[2]}, text = row[3]})
            end
            for _, row in ipairs(checkRows(path, where .. " fields", holder.fields, 3)) do
                add(space, prefix .. row[1], {kind = "field", type = row[2], text = row[3]})
            end
            for _, row in ipairs(checkRows(path, where .. " constants", holder.constants, 2)) do
                add(space, prefix .. row[1], {kind = "constant", text = row[2]})
            end
            for _, row in ipairs(checkRows(path, where .. " values", holder.values, 3)) do
                add(space, prefix .. row[1], {kind = "value", type = row[2], text = row[3]})
            end
        end

        for _, class in ipairs(file.classes or {}) do
            if type(class.name) ~= "string" then
                problem(path, "a class needs a name")
            end
            -- A class with a summary is the module's own; without, the module adds to it.
            if class.summary or class.base then
                add(docs.globals, class.name,
                    {kind = "class", base = class.base, text = class.summary})
            end
            addMembers(docs.globals, class.name, "class " .. class.name, class)
        end
        for _, tableDoc in ipairs(file.tables or {}) do
            if type(tableDoc.name) ~= "string" then
                problem(path, "a table needs a name")
            end
            if tableDoc.summary then
                add(docs.globals, tableDoc.name, {kind = "table", text = tableDoc.summary})
            end
            addMembers(docs.globals, tableDoc.name, "table " .. tableDoc.name, tableDoc)
        end
        addMembers(docs.globals, "", "global", file)
        local function addTypes(types, owner)
            for _, typeDoc in ipairs(types or {}) do
                if type(typeDoc.name) ~= "string" then
                    problem(path, "a type needs a name")
                end
                typeDoc.module, typeDoc.owner = module, owner
                checkRows(path, "type " .. typeDoc.name .. " functions", typeDoc.functions, 3)
                docs.types[#docs.types + 1] = typeDoc
            end
        end
        addTypes(file.types)
        for _, preload in ipairs(file.preloads or {}) do
            if type(preload.name) ~= "string" then
                problem(path, "a preload needs a name")
            end
            add(docs.preloads, preload.name, {kind = "preload", text = preload.summary})
            addMembers(docs.preloads, preload.name, "preload " .. preload.name, preload)
            addTypes(preload.types, preload.name)
        end
        for i, listener in ipairs(file.listeners or {}) do
            if type(listener[1]) ~= "string" or type(listener[2]) ~= "string"
               or type(listener.when) ~= "string" then
                problem(path, "listener " .. i
                              .. " needs the function, the handler's form and when")
            end
            checkRows(path, "listener " .. listener[1] .. " receives", listener.receives, 3)
            listener.module = module
            docs.listeners[#docs.listeners + 1] = listener
        end
    end
    return docs
end

return readDocFiles
