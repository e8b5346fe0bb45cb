-- Reads the package files the generated script modules are made from and gives, for every
-- script name they declare, its call forms as scripts write them and the comment above it.
--
--   local read = require("package_reader")
--   local names = read(folder, rootPackage)
--   names["SGNode.setPosition"] = {kind = "function", forms = {...}, text = "...",
--                                   takesFunction = true}
--
-- Classes are {kind = "class", base = ..., text = ...}; struct members are fields; enum and
-- #define values are constants with their value counted as the compiler would.

local util = require("reference_util")

-- Engine types as scripts see them.
local kNumberTypes = {
    int = true, float = true, double = true, short = true, long = true, char = true,
    unsigned = true, size_t = true, uint8_t = true, uint16_t = true, uint32_t = true,
    int8_t = true, int16_t = true, int32_t = true, int64_t = true, uint64_t = true,
    GLuint = true, GLenum = true, GLint = true, GLfloat = true, GLubyte = true,
    lua_Number = true,
}

local function scriptType(cType)
    local plain = cType:gsub("%f[%w_]const%f[^%w_]", ""):gsub("%f[%w_]unsigned%f[^%w_]", "int")
                       :gsub("%f[%w_]signed%f[^%w_]", "int"):gsub("[%s]+", " ")
    plain = util.trim(plain)
    local isPointer = plain:match("[*&]") ~= nil
    local base = util.trim(plain:gsub("[*&]", ""))
    base = base:gsub("^std::", ""):gsub("^.*::", "")
    if base == "void" then
        return nil
    elseif base == "bool" then
        return "boolean"
    elseif (base == "char" and isPointer) or base == "string" then
        return "string"
    elseif kNumberTypes[base] or base:match("^int ?") or base:match("^long") then
        return "number"
    elseif base == "lua_Object" then
        return "value"
    elseif base == "LUA_FUNCTION" then
        return "function"
    end
    return base
end

-- Member-function pointers and the like: the generated wrapper checks for a usertype no
-- script can make, so such an overload is out of the scripts' reach.
local function isUnreachableType(cType)
    return cType:match("%f[%w_]SEL_[%w_]+") ~= nil
end

-- A basic value passed by non-const pointer or reference comes back as an extra result, and
-- so does a standard string passed by reference, const or not (the generator pushes it again
-- after the call).
local function isOutParameter(cType)
    if cType:match("%f[%w_]string%s*&") then
        return true
    end
    if cType:match("%f[%w_]const%f[^%w_]") or not cType:match("[*&]") then
        return false
    end
    local kind = scriptType(cType)
    return kind == "number" or kind == "boolean"
end

local function splitParameters(text)
    local parameters, depth, current = {}, 0, {}
    for char in text:gmatch(".") do
        if char == "(" or char == "<" then
            depth = depth + 1
        elseif char == ")" or char == ">" then
            depth = depth - 1
        end
        if char == "," and depth == 0 then
            parameters[#parameters + 1] = table.concat(current)
            current = {}
        else
            current[#current + 1] = char
        end
    end
    if util.trim(table.concat(current)) ~= "" then
        parameters[#parameters + 1] = table.concat(current)
    end
    return parameters
end

local kLuaKeywords = {}
for keyword in ("and break do else elseif end false for function if in local nil not or repeat "
                .. "return then true until while"):gmatch("%a+") do
    kLuaKeywords[keyword] = true
end

-- "const SGPoint& point = SGPointZero" -> {type, name, optional}
local function parseParameter(text)
    local declaration, default = text:match("^(.-)=(.*)$")
    -- "nonnil" and "anynumber" only tell the generator how to check the argument,
    -- "ownedifnil" when the result is the caller's.
    declaration = util.trim(((declaration or text):gsub("%f[%w_]nonnil%f[^%w_]", "")
                                                  :gsub("%f[%w_]anynumber%f[^%w_]", "")
                                                  :gsub("%f[%w_]ownedifnil%f[^%w_]", "")))
    local cType, name = declaration:match("^(.-[%w_*&%s>])%s*([%a_][%w_]*)$")
    if not cType or util.trim(cType) == "" or cType:match("^%s*const%s*$") then
        cType, name = declaration, nil
    end
    cType = util.trim(cType)
    name = name or (scriptType(cType) or "value"):gsub("^%u", string.lower)
    -- A parameter named after a Lua keyword ("end") would make the call form no valid Lua.
    if kLuaKeywords[name] then
        name = name .. "Value"
    end
    return {type = cType, name = name, optional = default ~= nil}
end

-- The object's name in a method's call form: the class name without its prefix.
local function objectName(class)
    local stem = class:match("^%u+(%u%l.*)$") or class:match("^%l+(%u.*)$") or class
    return (stem:gsub("^%u", string.lower))
end

-- How a script calls `name` on `owner`: `owner:name(...)`, or for a name that is a Lua
-- keyword, which cannot follow a colon, `owner["end"](owner, ...)`.
local function methodCall(owner, name, argumentText)
    if kLuaKeywords[name] then
        local selfAndArguments = argumentText ~= "" and owner .. ", " .. argumentText or owner
        return owner .. "[\"" .. name .. "\"](" .. selfAndArguments .. ")"
    end
    return owner .. ":" .. name .. "(" .. argumentText .. ")"
end

-- The call forms of one declaration: constructors give new and new_local, a destructor
-- delete.
local function callForms(class, engineName, luaName, argumentText, results, isStatic)
    local resultText = #results > 0 and " -> " .. table.concat(results, ", ") or ""
    local isConstructor = class and engineName == class
    local isDestructor = class and engineName == "~" .. class
    if isDestructor then
        return {{"delete", objectName(class) .. ":delete()"}}
    elseif isConstructor then
        return {{"new", class .. ":new(" .. argumentText .. ") -> " .. class},
                {"new_local", class .. ":new_local(" .. argumentText .. ") -> " .. class}}
    elseif not class then
        local callee = kLuaKeywords[luaName] and "_G[\"" .. luaName .. "\"]" or luaName
        return {{luaName, callee .. "(" .. argumentText .. ")" .. resultText}}
    end
    local owner = isStatic and class or objectName(class)
    return {{luaName, methodCall(owner, luaName, argumentText) .. resultText}}
end

-- The call forms of one declaration of a class (nil class: a free function), each {Lua name,
-- form}; nil when scripts cannot reach it.
local function callForm(class, declaration)
    local head, parameterText = declaration:match("^(.-)%((.*)%)")
    if not head then
        return nil
    end
    local isStatic = head:match("%f[%w_]static%f[^%w_]") ~= nil
    -- "owned" tells the generator that the caller owns the result.
    head = head:gsub("%f[%w_]static%f[^%w_]", ""):gsub("%f[%w_]tolua_outside%f[^%w_]", "")
               :gsub("%f[%w_]virtual%f[^%w_]", ""):gsub("%f[%w_]inline%f[^%w_]", "")
               :gsub("%f[%w_]owned%f[^%w_]", "")
    local engineName, luaName = head:match("([~%w_]+)%s*@%s*([%w_]+)%s*$")
    local resultType
    if engineName then
        resultType = util.trim(head:match("^(.-)[~%w_]+%s*@"))
    else
        resultType, engineName = head:match("^(.-)([~%w_]+)%s*$")
        luaName = engineName
        resultType = util.trim(resultType or "")
    end
    local results, arguments, takesFunction = {}, {}, false
    if resultType ~= "" then
        results[#results + 1] = scriptType(resultType)
    end
    for _, text in ipairs(splitParameters(parameterText)) do
        local parameter = parseParameter(text)
        if isUnreachableType(parameter.type) then
            return nil
        end
        takesFunction = takesFunction or scriptType(parameter.type) == "function"
        if not parameter.type:match("lua_State") and parameter.type ~= "void" then
            local name = parameter.optional and "[" .. parameter.name .. "]" or parameter.name
            arguments[#arguments + 1] = name
            if isOutParameter(parameter.type) then
                results[#results + 1] = parameter.name
            end
        end
    end
    local argumentText = table.concat(arguments, ", ")
    local forms = callForms(class, engineName, luaName, argumentText, results, isStatic)
    for _, form in ipairs(forms) do
        form.takesFunction = takesFunction
    end
    return forms
end

-- Evaluates an enum initialiser or #define value: numbers, earlier names, shifts, ors.
local function evaluate(text, known)
    local expression = util.trim(text):gsub("(%d+)[uUlL]+", "%1")
    expression = expression:gsub("[%a_][%w_:]*", function(name)
        local value = known[name:gsub("^.*::", "")]
        return value and string.format("%.17g", value) or name
    end)
    if expression:match("[%a_]") then
        return nil
    end
    expression = expression:gsub("(%-?[%d.]+)%s*<<%s*(%d+)", function(a, b)
        return string.format("%.17g", tonumber(a) * 2 ^ tonumber(b))
    end)
    -- Flags or'ed together are disjoint bits, so adding them gives the same number.
    local chunk = loadstring("return " .. expression:gsub("|", " + "))
    if not chunk then
        return nil
    end
    local ok, value = pcall(chunk)
    return ok and type(value) == "number" and value or nil
end

local function read(folder, rootPackage)
    local names, known = {}, {}
    local function add(name, entry)
        local existing = names[name]
        if existing and entry.forms then
            for _, form in ipairs(entry.forms) do
                existing.forms[#existing.forms + 1] = form
            end
            existing.text = existing.text or entry.text
        elseif not existing then
            names[name] = entry
        end
    end
    local function addForm(owner, form, text)
        local name = owner and owner .. "." .. form[1] or form[1]
        add(name, {kind = "function", forms = {form[2]}, text = text})
        names[name].takesFunction = names[name].takesFunction or form.takesFunction
    end
    local function addConstant(owner, constant, value, text)
        known[constant] = value
        add(owner and owner .. "." .. constant or constant,
            {kind = "constant", value = value, text = text})
    end

    local function parse(fileName)
        local path = folder .. "/" .. fileName
        local source = util.readFile(path)
        local class, enum, isExternal, comment, pending, inLua = nil, nil, false, {}, nil, false
        local enumCounter = 0
        local lastClassComment
        for raw in (source .. "\n"):gmatch("(.-)\n") do
            local commentText = raw:match("^%s*//%s?(.*)$")
            local line = util.trim(raw:gsub("//.*$", ""))
            if inLua then
                inLua = not line:match("^%$%]")
            elseif line:match("^%$%[") then
                inLua = true
            elseif line:match("^%$[ip]file") then
                parse(line:match('"([^"]+)"'))
                comment = {}
            elseif commentText then
                comment[#comment + 1] = commentText
            elseif line == "" or line:match("^%$") then
                comment = {}
            elseif line:match("^#define%s+ENGINE2D_EXTERNAL_BEGIN") then
                isExternal = true
            elseif line:match("^#define%s+ENGINE2D_EXTERNAL_END") then
                isExternal = false
            elseif enum then
                -- The comment lines directly above an item describe it.
                local text = #comment > 0 and table.concat(comment, " ") or nil
                comment = {}
                for item in line:gmatch("[^,]+") do
                    local constant, value = item:match("^%s*([%a_][%w_]*)%s*=?%s*(.-)%s*$")
                    if constant and constant ~= "}" then
                        local number = value ~= "" and evaluate(value, known) or enumCounter
                        enumCounter = (number or enumCounter) + 1
                        if not isExternal then
                            addConstant(class and class.name, constant, number, text)
                        end
                        text = nil
                    end
                end
                if line:match("}") then
                    enum = nil
                end
            elseif line:match("^#define") then
                local constant, value = line:match("^#define%s+([%a_][%w_]*)%s*(.*)$")
                if not isExternal then
                    addConstant(class and class.name, constant, evaluate(value, known),
                                #comment > 0 and table.concat(comment, " ") or nil)
                end
                comment = {}
            elseif line:match("^enum%f[^%w_]") then
                enum, enumCounter = true, 0
                if line:match("}") then
                    enum = nil
                end
                comment = {}
            elseif not class and (line:match("^class%s") or line:match("^struct%s")) then
                local name = line:match("^%a+%s+([%w_]+)")
                class = {name = name, isStruct = line:match("^struct") ~= nil}
                if not isExternal and name ~= "LUA_FUNCTION" then
                    lastClassComment = #comment > 0 and table.concat(comment, " ") or nil
                    add(name, {kind = "class", base = line:match("public%s+([%w_:]+)"),
                               text = lastClassComment})
                    if names[name].text == nil then
                        names[name].text = lastClassComment
                    end
                end
                comment = {}
                if line:match("}") then
                    class = nil
                end
            elseif class and line:match("^};") then
                class, comment = nil, {}
            elseif not line:match("^[{}]") then
                pending = (pending and pending .. " " or "") .. line
                if pending:match(";%s*$") then
                    local declaration = util.squeeze(pending:gsub(";%s*$", ""))
                    pending = nil
                    local text = #comment > 0 and table.concat(comment, " ") or nil
                    comment = {}
                    if not isExternal and not (class and class.name == "LUA_FUNCTION") then
                        if declaration:match("%(") then
                            local owner = class and class.name
                            for _, form in ipairs(callForm(owner, declaration) or {}) do
                                addForm(owner, form, text)
                            end
                        elseif class then
                            local fieldType, field = declaration:match("^(.-)([%a_][%w_]*)%s*$")
                            add(class.name .. "." .. field, {kind = "field", text = text,
                                type = scriptType(fieldType) or "value"})
                        end
                    end
                end
            end
        end
    end
    parse(rootPackage)
    return names
end

return read
