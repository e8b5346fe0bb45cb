-- Merges what the program registers (the dump: names, modules, bases, values) with the call
-- forms and texts of the package files and the documentation files, module by module.
--
--   local model = buildModel(dump, packages, docs)
--   model.modules[i] = {name, summary, entries = {[name] = entry}, preloads = {...},
--                       types = {...}, listeners = {...}}
--   entry = {kind, base, value, type, forms, text, documented, registered}
--   model.misplaced = {"name (doc file says module)"}: names a doc file puts in another module
--   than the one that registers them; the reference lists them under the registering one.

local function copyForms(forms)
    local copy = {}
    for i, form in ipairs(forms or {}) do
        copy[i] = form
    end
    return copy
end

-- A doc entry documents a name when it gives a call form or a description.
local function hasContent(doc)
    if not doc then
        return false
    end
    for _, form in ipairs(doc.forms or {}) do
        if form:match("%S") then
            return true
        end
    end
    return doc.text ~= nil and doc.text:match("%S") ~= nil
end

-- The doc file's forms replace the package file's; its text completes them.
local function merge(live, package, doc)
    local entry = {kind = live.kind, base = live.base, value = live.value, type = live.type,
                   registered = true}
    entry.forms = copyForms(doc and doc.forms and #doc.forms > 0 and doc.forms
                            or package and package.forms)
    entry.text = doc and doc.text or package and package.text
    entry.type = entry.type ~= "value" and entry.type
                 or doc and doc.type or package and package.type or live.type
    entry.documented = hasContent(doc) or package ~= nil
    entry.takesFunction = package and package.takesFunction
    -- A base the doc file states differently is kept, so the check shows the mismatch.
    if doc and doc.base and doc.base ~= live.base then
        entry.base = doc.base
    end
    return entry
end

local function documentedOnly(doc, package)
    local entry = merge({kind = doc.kind, base = doc.base}, package, doc)
    entry.registered = false
    entry.value = package and package.value
    return entry
end

-- "SGNode:addNodeEventListener (NODE_EVENT)" documents SGNode.addNodeEventListener: the words
-- after the name tell apart the forms of one function.
local function listenerKey(name)
    return ((name:match("^[%w_.:]+") or name):gsub(":", "."))
end

-- A name several modules put in place (a hand-written function replacing a generated one, the
-- binding runtime's functions each generated module installs again) belongs to one of them:
-- the module whose doc file documents it, else the first. Its entry is the final one.
local function ownersOf(dump, docs)
    local owners = {}
    for _, dumped in ipairs(dump.modules) do
        for name, live in pairs(dumped.globals) do
            local owner = owners[name]
            if not owner then
                owner = {module = dumped.name}
                owners[name] = owner
            end
            owner.live = live
            local doc = docs.globals[name]
            if doc and doc.module == dumped.name then
                owner.module = dumped.name
            end
        end
    end
    return owners
end

local function buildModel(dump, packages, docs)
    local model = {modules = {}, standard = dump.standard, classModule = {}, misplaced = {}}
    local moduleByName = {}
    for _, dumped in ipairs(dump.modules) do
        local module = {name = dumped.name, summary = docs.summaries[dumped.name],
                        intro = docs.intros[dumped.name], entries = {},
                        preloads = {}, types = {}, listeners = {}}
        for name, live in pairs(dumped.preloads) do
            module.preloads[name] = merge(live, nil, docs.preloads[name])
        end
        model.modules[#model.modules + 1] = module
        moduleByName[module.name] = module
    end
    for name, owner in pairs(ownersOf(dump, docs)) do
        local doc = docs.globals[name]
        if doc and doc.module ~= owner.module then
            model.misplaced[#model.misplaced + 1] =
                name .. " (" .. doc.path .. " says " .. doc.module .. ")"
        end
        moduleByName[owner.module].entries[name] = merge(owner.live, packages[name], doc)
        if owner.live.kind == "class" then
            model.classModule[name] = owner.module
        end
    end

    -- Names a doc file gives that the program does not register stay, marked, so the check
    -- names them.
    local registered = {}
    for _, module in ipairs(model.modules) do
        for name in pairs(module.entries) do
            registered[name] = true
        end
    end
    for name, doc in pairs(docs.globals) do
        if not registered[name] then
            moduleByName[doc.module].entries[name] = documentedOnly(doc, packages[name])
        end
    end
    local registeredPreloads = {}
    for _, module in ipairs(model.modules) do
        for name in pairs(module.preloads) do
            registeredPreloads[name] = true
        end
    end
    for name, doc in pairs(docs.preloads) do
        if not registeredPreloads[name] then
            moduleByName[doc.module].preloads[name] = documentedOnly(doc, nil)
        end
    end
    for _, typeDoc in ipairs(docs.types) do
        local types = moduleByName[typeDoc.module].types
        types[#types + 1] = typeDoc
    end

    -- Every function that takes a script function is a listener; its doc entry says what the
    -- script function receives.
    local listenerDocs = {}
    for _, listener in ipairs(docs.listeners) do
        listenerDocs[listenerKey(listener[1])] = listener
        local listeners = moduleByName[listener.module].listeners
        listeners[#listeners + 1] = listener
    end
    model.undocumentedListeners = {}
    for _, module in ipairs(model.modules) do
        for name, entry in pairs(module.entries) do
            if entry.takesFunction and entry.registered and not listenerDocs[name] then
                model.undocumentedListeners[#model.undocumentedListeners + 1] = name
            end
        end
    end
    table.sort(model.undocumentedListeners)
    return model
end

return buildModel
