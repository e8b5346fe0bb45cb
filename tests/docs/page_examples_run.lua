-- The main script of the page examples' bundle (page_examples_test.lua makes it): runs every
-- "lua" block of the pages listed in page_list.lua in the program, each in its own protected
-- call, and checks every call form in the text of the pages marked checkCalls: the function
-- it names is registered in the running program, and one of the reference's call forms for it
-- takes that number of arguments. Prints a line "page examples: FAIL|PENDING page:line: ..."
-- per problem and "page examples: RAN n" at the end, which the test reads.

local pages = require("page_examples")
local pageList = require("page_list")
local reference = require("reference_names")
local pending = pages.pendingList(require("pending_examples"))

local ran, finished = 0, false

local function report(kind, page, line, text, problem)
    ran = ran + 1
    local entry = pending:find(kind, page, text)
    local where = page .. ":" .. line
    if entry and problem then
        print("page examples: PENDING (" .. entry.why .. "): " .. where .. ": " .. problem)
    elseif entry then
        print("page examples: FAIL " .. where .. ": passes now: take its entry off "
              .. "pending_examples.lua")
    elseif problem then
        print("page examples: FAIL " .. where .. ": " .. problem)
    end
end

-- ---------------------------------------------------------------------------------------------
-- Call forms

-- The number of arguments an argument list takes: its least and its most. "[, x]", "[x]" and
-- " [x]" are optional, "..." any number more; a "[" right after a name or "]" indexes.
local function arity(list)
    local least, most, optional = 0, 0, 0
    local brackets, depth, inArgument, previous = {}, 0, false, "("
    local i = 1
    while i <= #list do
        local char = list:sub(i, i)
        if char == '"' or char == "'" then
            i = list:find(char, i + 1, true) or #list
            char = "x"
        end
        if char == "[" then
            local isOptional = depth == 0 and (previous:match("[(,%[]") ~= nil
                               or list:sub(i - 1, i - 1):match("%s") ~= nil
                               or list:sub(i + 1):match("^%s*,") ~= nil)
            brackets[#brackets + 1] = isOptional
            if isOptional then
                optional = optional + 1
            else
                depth = depth + 1
            end
        elseif char == "]" then
            if table.remove(brackets) then
                optional = optional - 1
            else
                depth = depth - 1
            end
        elseif char == "(" or char == "{" then
            depth = depth + 1
        elseif char == ")" or char == "}" then
            depth = depth - 1
        elseif char == "," and depth == 0 then
            inArgument = false
        elseif not char:match("%s") and not inArgument then
            inArgument = true
            if list:sub(i, i + 2) == "..." then
                most = math.huge
            else
                most = most + 1
                least = least + (optional == 0 and 1 or 0)
            end
        end
        if not char:match("%s") then
            previous = char
        end
        i = i + 1
    end
    return least, most
end

-- The text between the parenthesis at `open` and its match, and the match's position.
local function argumentList(text, open)
    local depth, i = 0, open
    while i <= #text do
        local char = text:sub(i, i)
        if char == '"' or char == "'" then
            i = text:find(char, i + 1, true) or #text
        elseif char == "(" then
            depth = depth + 1
        elseif char == ")" then
            depth = depth - 1
            if depth == 0 then
                return text:sub(open + 1, i - 1), i
            end
        end
        i = i + 1
    end
    return nil
end

-- Functions by owner ("" for globals), from the reference's names, the members of the modules
-- loaded with require and the object types.
local owners = {[""] = {}}
for _, space in ipairs({reference.globals, reference.preloads}) do
    for name, entry in pairs(space) do
        if entry.kind == "function" then
            local owner, member = name:match("^(.*)%.([^.]+)$")
            owner, member = owner or "", member or name
            owners[owner] = owners[owner] or {}
            owners[owner][member] = entry.forms or {}
        end
    end
end
for typeName, functions in pairs(reference.types or {}) do
    owners[typeName] = owners[typeName] or {}
    for member, forms in pairs(functions) do
        owners[typeName][member] = forms
    end
end

-- The forms of owner.member, the owner's bases included.
local function memberForms(owner, member)
    local seen = {}
    while owner and not seen[owner] do
        seen[owner] = true
        if owners[owner] and owners[owner][member] then
            return owners[owner][member], owner
        end
        local entry = reference.globals[owner]
        owner = entry and entry.base
    end
    return nil
end

-- The classes and object types a variable's name may stand for: "sprite" an SGSprite,
-- "fileUtils" an SGFileUtils, "world" an SGPhysicsWorld, "effect" a qengine.Effect.
local function ownersNamed(variable)
    local found, wanted = {}, variable:lower()
    for owner in pairs(owners) do
        local last = (owner:match("([^.]+)$") or ""):lower()
        local bare = (owner:match("([^.]+)$") or ""):gsub("^%u+(%u%l)", "%1"):lower()
        if owner ~= "" and (last == wanted or bare == wanted
                            or bare:sub(-#wanted) == wanted and #wanted >= 4) then
            found[#found + 1] = owner
        end
    end
    return found
end

local function everyOwnerOf(member)
    local found = {}
    for owner, functions in pairs(owners) do
        if functions[member] then
            found[#found + 1] = owner
        end
    end
    return found
end

local kKeywords = {["function"] = true, ["if"] = true, ["and"] = true, ["or"] = true,
                   ["not"] = true, ["return"] = true, ["elseif"] = true, ["while"] = true,
                   ["until"] = true, ["in"] = true}
-- Functions the scripts define for the program to call.
local kScriptDefined = {__G__TRACKBACK__ = true}

local function isStandard(path)
    local root = path:match("^[^.:]+")
    return reference.standard[path] ~= nil or reference.standard[root] ~= nil
end

local function liveValue(path)
    local value = _G
    for part in path:gmatch("[^.]+") do
        if type(value) ~= "table" and type(value) ~= "userdata" then
            return nil
        end
        local ok, member = pcall(function() return value[part] end)
        if not ok then
            return nil
        end
        value = member
    end
    return value
end

-- The class or type a form returns, for the call chained to it.
local function returnedType(form)
    return (form:match("%->%s*([%w_.]+)"))
end

local function fits(forms, least, most)
    for _, form in ipairs(forms) do
        local open = form:find("(", 1, true)
        local list = open and argumentList(form, open)
        if list then
            local formLeast, formMost = arity(list)
            if formLeast <= least and most <= formMost then
                return form
            end
        end
    end
    return nil
end

local function describeForms(forms)
    local shown, seen = {}, {}
    for _, form in ipairs(forms) do
        if not seen[form] then
            seen[form] = true
            shown[#shown + 1] = "`" .. form .. "`"
        end
    end
    return table.concat(shown, " or ")
end

-- Checks the calls of one code span: nil when each is right, else the first problem.
local function checkSpan(span)
    local results = {} -- by the position of a call's closing parenthesis: the form it matched
    local position = 1
    while true do
        local start, open, name = span:find("([%a_][%w_]*)%(", position)
        if not start then
            return nil
        end
        position = open + 1
        local list, close = argumentList(span, open)
        if not list then
            return nil
        end
        local before = span:sub(1, start - 1)
        local separator = before:match("([.:])$")
        local receiverText = separator and before:sub(1, -2):match("([%a_][%w_.]*)$")
        local chained = separator and before:sub(1, -2):match("%)$")
                        and results[#before - 1]
        local least, most = arity(list)
        local candidates, livePath, path
        local isKeyword = kKeywords[name] and not separator
        -- "game_client_pak(1)" names a manual page.
        local isManualPage = not separator and list:match("^%d$") ~= nil
                             and name:match("^[%l%d_]+$") ~= nil
        local isDefinition = before:match("function%s+[%w_.:]*$") ~= nil
        if isKeyword or isManualPage or isDefinition or kScriptDefined[name] then
            candidates = nil
        elseif not separator then
            path = name
            if not isStandard(name) then
                candidates = owners[""][name] and {""} or everyOwnerOf(name)
                livePath = owners[""][name] and name
            end
        elseif chained then
            path = chained .. separator .. name
            candidates = {chained}
        elseif before:sub(1, -2):match("%)$") then
            -- The result of a call whose form names no type: any owner of the name.
            path = "(...)" .. separator .. name
            candidates = everyOwnerOf(name)
        elseif receiverText then
            path = receiverText .. separator .. name
            local liveOwner = liveValue(receiverText)
            if isStandard(receiverText) then
                candidates = nil
            elseif liveOwner ~= nil and receiverText:match("^%u") or owners[receiverText] then
                candidates = {receiverText}
                livePath = liveOwner ~= nil and receiverText .. "." .. name
            else
                candidates = ownersNamed(receiverText:match("([^.]+)$"))
                local anyHas = false
                for _, owner in ipairs(candidates) do
                    anyHas = anyHas or memberForms(owner, name) ~= nil
                end
                if not anyHas then
                    candidates = everyOwnerOf(name)
                end
            end
        end
        if candidates then
            local forms = {}
            for _, owner in ipairs(candidates) do
                for _, form in ipairs(memberForms(owner, name) or {}) do
                    forms[#forms + 1] = form
                end
            end
            if #forms == 0 then
                return "`" .. path .. "` names no function the program registers"
            end
            if livePath and liveValue(livePath) == nil then
                return "`" .. path .. "` is in the reference, but the program has no "
                       .. livePath
            end
            local matched = fits(forms, least, most)
            if not matched then
                return "`" .. span .. "`: `" .. path .. "` takes "
                       .. describeForms(forms) .. "; the page gives it "
                       .. (least == most and least or least .. " to " .. most) .. " argument"
                       .. (most == 1 and "" or "s")
            end
            results[close] = returnedType(matched)
        end
    end
end

local function readPage(path)
    local text = CQHelperFunc:getFileData(path)
    if text == nil then
        error("page examples: cannot read " .. path)
    end
    return text
end

-- ---------------------------------------------------------------------------------------------
-- Lua blocks

local problemsAfter = {}
-- Errors of the examples' listeners and scheduled functions in the frames that follow: the
-- message names the page and line of the example, its chunk's name.
function __G__TRACKBACK__(message)
    problemsAfter[#problemsAfter + 1] = tostring(message)
end

for _, page in ipairs(pageList) do
    local text = readPage(page.path)
    for _, block in ipairs(pages.fencedBlocks(text)) do
        if block.info == "lua" then
            local where = page.name .. ":" .. block.line
            local chunk, compileError = loadstring(block.text, "=" .. where)
            local problem
            if chunk == nil then
                problem = "does not compile: " .. compileError
            else
                local ok, runError = pcall(chunk)
                problem = not ok and "raises: " .. tostring(runError) or nil
            end
            report("lua", page.name, block.line, block.text, problem)
        end
    end
    -- "true": the whole page; "introduction": the lines above its first "## " heading.
    local lastLine = page.checkCalls == "true" and math.huge or 0
    if page.checkCalls == "introduction" then
        for number, line in ipairs(pages.lines(text)) do
            if line:match("^## ") then
                break
            end
            lastLine = number
        end
    end
    for _, span in ipairs(pages.inlineCode(text)) do
        if span.line <= lastLine and span.text:find("[%a_][%w_]*%(") then
            report("call", page.name, span.line, span.text, checkSpan(span.text))
        end
    end
end

local function finish()
    for _, message in ipairs(problemsAfter) do
        local where = message:match("^([^:]+:%d+):") or "a page"
        print("page examples: FAIL " .. where .. ": a script function of the example raises: "
              .. message)
    end
    for _, entry in ipairs(pending:unused({lua = true, call = true})) do
        print("page examples: FAIL pending_examples.lua: the entry for " .. entry.page .. " `"
              .. entry.text .. "` matches no example: take it off")
    end
    print("page examples: RAN " .. ran)
end

-- The verdict comes after three frames, once the examples' scenes, actions and listeners ran.
local scheduler = SGDirector:sharedDirector():getScheduler()
local frames, entry = 0, nil
entry = scheduler:scheduleScriptFunc(function()
    frames = frames + 1
    if frames == 3 and not finished then
        finished = true
        scheduler:unscheduleScriptEntry(entry)
        finish()
    end
end, 0, false)
