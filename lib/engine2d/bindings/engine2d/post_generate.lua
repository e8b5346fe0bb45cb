-- Rewrites the generator's output into the units we build:
--   luajit post_generate.lua <config.lua> --packages <package files...>
--                            --units <generated.cpp> <out.cpp> [<generated.cpp> <out.cpp> ...]
-- * integral conversions of Lua numbers go through engine2d::luaNumberTo (defined for every
--   input: truncate, then saturate or keep the low bits);
-- * engine objects are pushed through the reference tables with their static type;
-- * a LUA_FUNCTION argument is the handler id itself;
-- * constants are registered with the values their package files give, not by a native name;
-- * native calls renamed in the config call the engine's name;
-- * a helper bound under an engine method's name names that method in its self error;
-- * types without a native type keep no type-name record: the classes marked
--   "no engine class" in the package files, the opaque types without one, and the config's
--   exceptions;
-- * a delete or a collector forgets the value before freeing it;
-- * an SGLayer self or argument is read with a class check;
-- * each object argument check remembers the last class it accepted (usertype_check.h);
-- * an overload that hands a failed call on checks self last;
-- * the frequent argument checks and reads, and number and boolean pushes, call their inline
--   forms;
-- * an object argument that must not be nil asks its type once;
-- * a required number argument is read by its check;
-- * a function whose overloads take numbers or an object is entered by its numbers form;
-- * a method that checks self and reads it takes the object from its check;
-- * functions and variables are registered guarded;
-- * the timestamp and the generator's open-function declaration go.
-- Every rewrite must match: one that matches nothing in any unit (or, for a rewrite of every
-- unit, in one of them) fails the build, so a change in the generator's output cannot turn a
-- rewrite into a silent no-op. A module's config may list rewrites of features its package
-- files do not use (optionalRewrites).
local args = {...}
local configPath = args[1]
local packagePaths, unitPaths = {}, {}
local list = nil
for i = 2, #args do
    if args[i] == "--packages" then
        list = packagePaths
    elseif args[i] == "--units" then
        list = unitPaths
    elseif list then
        list[#list + 1] = args[i]
    end
end
assert(configPath and #packagePaths > 0 and #unitPaths > 0 and #unitPaths % 2 == 0,
       "usage: config --packages <files...> --units <generated out...>")

local function fail(message)
    io.stderr:write("post_generate: " .. message .. "\n")
    os.exit(1)
end

local config = dofile(configPath)
-- Rewrites of features a module's package files do not use may match nothing there.
local optionalRewrites = {}
for _, what in ipairs(config.optionalRewrites or {}) do
    optionalRewrites[what] = true
end

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local text = file:read("*a")
    file:close()
    return text
end

-- What the package files say beyond the generator's reading: the constants' values and the
-- classes without an engine class.
local constants = {}
local unrecorded = {}
-- Helper functions bound under an engine method's name ("tolua_outside helper @ method").
local outsideNames = {}
for _, path in ipairs(packagePaths) do
    for line in io.lines(path) do
        local helper, luaName = line:match("tolua_outside%s+[^@]-([%w_]+)%s*@%s*([%w_]+)%s*%(")
        if helper and helper ~= luaName then
            outsideNames[helper] = luaName
        end
        local name, value = line:match("^%s*#define%s+([%w_]+)%s+(%-?[%d%.]+)%s*$")
        if name then
            constants[name] = value
        end
        local class = line:match("^%s*class%s+([%w_]+)[^/]*//%s*no engine class%s*$")
        if class then
            unrecorded[#unrecorded + 1] = class
        end
    end
end
for _, entry in ipairs(config.opaque) do
    if not entry[2] then
        unrecorded[#unrecorded + 1] = entry[1]
    end
end
for _, name in ipairs(config.unrecordedByDesign) do
    unrecorded[#unrecorded + 1] = name
end

local units = {}
for i = 1, #unitPaths, 2 do
    units[#units + 1] = {input = unitPaths[i], output = unitPaths[i + 1],
                         text = readFile(unitPaths[i])}
end

local function failUnmatched(what)
    local inputs = {}
    for _, unit in ipairs(units) do
        inputs[#inputs + 1] = unit.input
    end
    fail("rewrite '" .. what .. "' matched nothing in " .. table.concat(inputs, ", "))
end

-- Applies one rewrite to every unit. everyUnit: it must match in each unit, else in one. A
-- replacement function that returns nil keeps the match, which then does not count.
local function rewrite(what, pattern, replacement, everyUnit)
    local total = 0
    for _, unit in ipairs(units) do
        local count = 0
        local counted = replacement
        if type(replacement) == "function" then
            counted = function(...)
                local result = replacement(...)
                if result ~= nil then
                    count = count + 1
                end
                return result
            end
        end
        local matches
        unit.text, matches = unit.text:gsub(pattern, counted)
        if type(replacement) ~= "function" then
            count = matches
        end
        if everyUnit and count == 0 then
            fail("rewrite '" .. what .. "' matched nothing in " .. unit.input)
        end
        total = total + count
    end
    if total == 0 and not optionalRewrites[what] then
        failUnmatched(what)
    end
    return total
end

local floatTypes = {float = true, double = true, lua_Number = true}

-- ((Enum) (int)  tolua_tonumber(...)) for enums, ((T)  tolua_tonumber(...)) for integral T.
rewrite("enum conversions", "%(%(%s*([%w_:]+)%)%s*%(int%)%s*tolua_tonumber(%b())%)",
        function(ctype, args)
    return "(engine2d::luaNumberTo<" .. ctype .. ">(tolua_tonumber" .. args .. "))"
end)
rewrite("integral conversions", "%(%(%s*([%w_:]+[%w_: ]*)%)%s*tolua_tonumber(%b())%)",
        function(ctype, args)
    ctype = ctype:gsub("%s+$", "")
    if floatTypes[ctype] then
        return nil
    end
    return "(engine2d::luaNumberTo<" .. ctype .. ">(tolua_tonumber" .. args .. "))"
end)

rewrite("engine object pushes", "toluafix_pushusertype_sgobject%(tolua_S,%(void%*%)",
        "engine2d::pushEngineObject(tolua_S,")

rewrite("constant values", 'tolua_constant%(tolua_S,"([%w_]+)",([%w_]+)%)', function(name)
    local value = constants[name]
    if not value then
        fail("constant " .. name .. " has no value in the package files")
    end
    return 'tolua_constant(tolua_S,"' .. name .. '",' .. value .. ')'
end)

for luaCall, nativeCall in pairs(config.callRenames) do
    rewrite("call of " .. luaCall, "self%->" .. luaCall .. "%(", "self->" .. nativeCall .. "(")
end

rewrite("handler arguments", "%*%(%(LUA_FUNCTION%*%)%s*(toluafix_store_function%b())%)", "%1")

for _, name in ipairs(unrecorded) do
    local pattern = '\n%s*Mtolua_typeid%(tolua_S,typeid%(' .. name .. '%), "' .. name .. '"%);'
    if rewrite("type record of " .. name, pattern, "") ~= 1 then
        fail("the type " .. name .. " is registered by more than one unit")
    end
end

-- A helper bound under an engine method's name reports a nil self under that name, as the
-- engine method's own wrapper would.
if next(outsideNames) then
    rewrite("self errors of bound helpers", "invalid 'self' in function '([%w_]+)'",
            function(name)
        local luaName = outsideNames[name]
        return luaName and ("invalid 'self' in function '" .. luaName .. "'") or nil
    end)
end

-- A delete leaves no pointer behind for the collector or a later call to find.
rewrite("deletes", "(\n%s*)Mtolua_delete%(self%);\n%s*}\n%s*return 0;",
        "%1engine2d::forgetBoundValue(tolua_S,1);%1Mtolua_delete(self);\n }\n return 0;")

-- So does a collector, which scripts may also call by hand through the metatable's __gc.
rewrite("collectors",
        "(\nstatic int tolua_collect_[%w_]+ %(lua_State%* tolua_S%)\n{\n[^\n]*\n)(%s*)" ..
        "Mtolua_delete%(self%);",
        "%1%2engine2d::forgetBoundValue(tolua_S,1);\n%2Mtolua_delete(self);")

rewrite("usertype checks", "tolua_isusertype%(tolua_S,(%d+),(\"[^\"]+\"),(%d+),&tolua_err%)",
        function(index, typeName, def)
    return "([&] { static engine2d::UsertypeCheckCache cache; return " ..
           "engine2d::isUsertypeCached(cache,tolua_S," .. index .. "," .. typeName .. "," .. def ..
           ",&tolua_err); }())"
end)

-- The runtime's frequent argument checks and reads, and its number and boolean pushes, take
-- their inline forms (kit/tolua_inline_checks.h).
local kInlineForms = {isnumber = "isNumberArgument", isnoobj = "isNoObjectArgument",
                      isvaluenil = "isValueNilArgument", tonumber = "numberArgument",
                      tousertype = "usertypeArgument", pushnumber = "pushNumberResult",
                      pushboolean = "pushBooleanResult"}
rewrite("inline argument checks", "([^%w_])tolua_(%a+)%(tolua_S,", function(before, name)
    local inline = kInlineForms[name]
    if not inline then
        return nil
    end
    return before .. "engine2d::" .. inline .. "(tolua_S,"
end)

-- Scripts see SGControl as a kind of SGLayer, while the engine's control is no layer: every
-- SGLayer self or argument is read with a class check (layer_argument.h), never a plain cast.
rewrite("layer arguments",
        "%(SGLayer%*%)%s*engine2d::usertypeArgument%(tolua_S,(%d+),0%)",
        "engine2d::layerArgument(tolua_S,%1)")

-- An overload that hands a failed call on to the next one reports nothing itself, so the order
-- of its checks only decides how soon it gives up: its self check goes last, after the cheaper
-- argument checks that tell the overloads apart.
local kSelfCheck = "isUsertypeCached%(cache,tolua_S,1,"
local function checkSelfLast(checks)
    local terms = {}
    for term in (checks .. " ||\n"):gmatch("(.-) ||\n") do
        terms[#terms + 1] = term
    end
    if #terms < 2 or not terms[1]:find(kSelfCheck) then
        return nil
    end
    local self = table.remove(terms, 1)
    terms[#terms + 1] = self
    return table.concat(terms, " ||\n")
end

local reordered = 0
for _, unit in ipairs(units) do
    unit.text = unit.text:gsub("(\nstatic int tolua_[%w_]+%(lua_State%* tolua_S%)\n)(%b{})",
                               function(head, body)
        if not body:find("\ntolua_lerror:\n return tolua_[%w_]+%(tolua_S%);\n}$") then
            return nil
        end
        return head .. body:gsub("( if %(\n)(.-)(\n %)\n  goto tolua_lerror;)",
                                 function(open, checks, close)
            local moved = checkSelfLast(checks)
            if not moved then
                return nil
            end
            reordered = reordered + 1
            return open .. moved .. close
        end, 1)
    end)
end
if reordered == 0 then
    failUnmatched("self checks of handing-on overloads")
end

-- An object argument that must not be nil asks its type once (usertype_check.h).
rewrite("object checks refusing nil",
        "%(engine2d::isValueNilArgument%(tolua_S,(%d+),&tolua_err%) || " ..
        "!%(%[&%] { static engine2d::UsertypeCheckCache cache; return " ..
        "engine2d::isUsertypeCached%(cache,tolua_S,(%d+),", function(nilIndex, index)
    if nilIndex ~= index then
        return nil
    end
    return "(!([&] { static engine2d::UsertypeCheckCache cache; return " ..
           "engine2d::isNonNilUsertypeCached(cache,tolua_S," .. index .. ","
end)

-- A required number argument that a wrapper both checks and reads is read by its check, into a
-- local the read then takes (kit/tolua_inline_checks.h): one Lua call per number instead of two.
local kNumberCheck = "!engine2d::isNumberArgument%(tolua_S,(%d+),0,&tolua_err%)"
local kNumberRead = "engine2d::numberArgument%(tolua_S,(%d+),0%)"
local kErrorRecord = "\n tolua_Error tolua_err;\n"
local fusedReads = 0
for _, unit in ipairs(units) do
    unit.text = unit.text:gsub("(\nstatic int tolua_[%w_]+%(lua_State%* tolua_S%)\n)(%b{})",
                               function(head, body)
        if not body:find(kErrorRecord, 1, true) then
            return nil
        end
        local checked, fused = {}, {}
        for index in body:gmatch(kNumberCheck) do
            checked[index] = true
        end
        for index in body:gmatch(kNumberRead) do
            if checked[index] and not fused[index] then
                fused[index] = true
                fused[#fused + 1] = tonumber(index)
            end
        end
        if #fused == 0 then
            return nil
        end
        table.sort(fused)
        local declarations = {}
        for _, index in ipairs(fused) do
            declarations[#declarations + 1] = " lua_Number number" .. index .. " = 0;\n"
        end
        body = body:gsub(kNumberCheck, function(index)
            return fused[index] and ("!engine2d::readNumberArgument(tolua_S," .. index ..
                                     ",&tolua_err,number" .. index .. ")") or nil
        end)
        body = body:gsub(kNumberRead, function(index)
            return fused[index] and ("number" .. index) or nil
        end)
        body = body:gsub(kErrorRecord, function(record)
            return record .. table.concat(declarations)
        end, 1)
        fusedReads = fusedReads + 1
        return head .. body
    end)
end
if fusedReads == 0 and not optionalRewrites["number reads by their checks"] then
    failUnmatched("number reads by their checks")
end

-- A function whose overloads take numbers or an object (setPosition(x, y) or
-- setPosition(point)) is entered by a copy of its numbers-only overload, so the frequent call
-- passes one set of checks. The copy hands a failed call to the overload tried first before,
-- and the chain runs as it did: the same overload reports the same error. Only a chain whose
-- overloads before the numbers form all refuse its arguments is entered this way.
local kWrapper = "\nstatic int (tolua_[%w_]+)%(lua_State%* tolua_S%)\n(%b{})"

-- The checks of a wrapper as {kind, position} terms ("self", "number", "none", "object"), or nil
-- when a term is of another kind.
local function checkTerms(body)
    local checks = body and body:match(" if %(\n(.-)\n %)\n  goto tolua_lerror;")
    if not checks then
        return nil
    end
    local terms = {}
    for term in (checks .. " ||\n"):gmatch("(.-) ||\n") do
        local object = term:match("isNonNilUsertypeCached%(cache,tolua_S,(%d+),") or
                       term:match("isUsertypeCached%(cache,tolua_S,(%d+),")
        local number = term:match("^%s*!engine2d::readNumberArgument%(tolua_S,(%d+),") or
                       term:match("^%s*!engine2d::isNumberArgument%(tolua_S,(%d+),0,")
        local none = term:match("^%s*!engine2d::isNoObjectArgument%(tolua_S,(%d+),")
        if object then
            terms[#terms + 1] = {kind = object == "1" and "self" or "object", at = tonumber(object)}
        elseif number then
            terms[#terms + 1] = {kind = "number", at = tonumber(number)}
        elseif none then
            terms[#terms + 1] = {kind = "none", at = tonumber(none)}
        else
            return nil
        end
    end
    return terms
end

-- The count of numbers a numbers-only overload takes (self, then numbers from argument 2, then
-- nothing), or nil for any other overload.
local function numbersOnlyCount(terms)
    local numbers, none, hasSelf = {}, nil, false
    for _, term in ipairs(terms or {}) do
        if term.kind == "self" then
            hasSelf = true
        elseif term.kind == "number" then
            numbers[#numbers + 1] = term.at
        elseif term.kind == "none" then
            none = term.at
        else
            return nil
        end
    end
    table.sort(numbers)
    for i, at in ipairs(numbers) do
        if at ~= i + 1 then
            return nil
        end
    end
    return hasSelf and #numbers > 0 and none == #numbers + 2 and #terms == #numbers + 2 and
           #numbers or nil
end

-- Whether an overload refuses self and count numbers: an object or an end of the arguments
-- where a number stands, or a number required past them.
local function refusesNumbers(terms, count)
    for _, term in ipairs(terms or {}) do
        local inNumbers = term.at >= 2 and term.at <= count + 1
        if (term.kind == "object" and inNumbers) or (term.kind == "none" and term.at <= count + 1)
           or (term.kind == "number" and term.at > count + 1) then
            return true
        end
    end
    return false
end

local function overloadName(base, index)
    return base .. string.format("%02d", index)
end

-- The overload that self and count numbers reach first, from the head of a chain down: the
-- numbers form at index, when every overload above it refuses them.
local function refusedAbove(bodies, base, index, head, count)
    for j = index + 1, head do
        if not refusesNumbers(checkTerms(bodies[overloadName(base, j)]), count) then
            return false
        end
    end
    return true
end

-- The chains of a unit to enter by their numbers form: {head, form, base}.
local function numbersFirstChains(bodies)
    local chains = {}
    for name in pairs(bodies) do
        local base, head = name:match("^(.-)(%d%d)$")
        head = tonumber(head)
        if base and head > 0 and not bodies[overloadName(base, head + 1)] then
            for i = head - 1, 0, -1 do
                local count = numbersOnlyCount(checkTerms(bodies[overloadName(base, i)]))
                if count then
                    if refusedAbove(bodies, base, i, head, count) then
                        chains[#chains + 1] = {head = name, form = overloadName(base, i),
                                               base = base}
                    end
                    break
                end
            end
        end
    end
    table.sort(chains, function(a, b) return a.head < b.head end)
    return chains
end

local kOverloadEnd = "\n#endif //#ifndef TOLUA_DISABLE\n"
local kHandingOn = "tolua_lerror:\n return tolua_[%w_]+%(tolua_S%);"
local kReporting = "tolua_lerror:\n tolua_error%(tolua_S,\"#ferror in function '[%w_]+'%.\"," ..
                   "&tolua_err%);\n return 0;"

-- The copy of the chain's numbers form, always checked, handing a failed call to the head.
local function numbersFirstCopy(bodies, chain, name)
    local handOn = "tolua_lerror:\n return " .. chain.head .. "(tolua_S);"
    local body = bodies[chain.form]:gsub("\n#ifndef TOLUA_RELEASE", ""):gsub("\n#endif", "")
    local handed
    body, handed = body:gsub(kHandingOn, handOn)
    if handed == 0 then
        body, handed = body:gsub(kReporting, handOn)
    end
    if handed ~= 1 then
        fail("the numbers form " .. chain.form .. " has no failure path to hand on")
    end
    return "\n/* " .. chain.base .. " entered by its numbers form, which hands anything else to " ..
           "the overload tried first. */\nstatic int " .. name .. "(lua_State* tolua_S)\n" ..
           body .. "\n"
end

local numbersFirst = 0
for _, unit in ipairs(units) do
    local bodies = {}
    for name, body in unit.text:gmatch(kWrapper) do
        bodies[name] = body
    end
    for _, chain in ipairs(numbersFirstChains(bodies)) do
        local name = chain.base .. "_numbersFirst"
        local head = unit.text:find("\nstatic int " .. chain.head .. "(lua_State* tolua_S)\n", 1,
                                    true)
        local headEnd = select(2, unit.text:find(kOverloadEnd, head, true))
        unit.text = unit.text:sub(1, headEnd) .. numbersFirstCopy(bodies, chain, name) ..
                    unit.text:sub(headEnd + 1)
        local registered
        unit.text, registered = unit.text:gsub("(tolua_function%(tolua_S,\"[%w_]+\",)" ..
                                               chain.head .. "%);", "%1" .. name .. ");")
        if registered ~= 1 then
            fail("the overload " .. chain.head .. " is registered " .. registered .. " times")
        end
        numbersFirst = numbersFirst + 1
    end
end
if numbersFirst == 0 and not optionalRewrites["numbers forms entered first"] then
    failUnmatched("numbers forms entered first")
end

-- A wrapper that checks self and then reads it takes the object from its check, which has the
-- userdata's block in hand (usertype_check.h): one Lua call fewer per method call. Runs last, so
-- the rewrites above still find the self check in its plain form.
local kSelfCheckCall = "engine2d::isUsertypeCached%(cache,tolua_S,1,(\"[^\"]+\"),0,&tolua_err%)"
local kSelfRead = "engine2d::usertypeArgument%(tolua_S,1,0%)"
local selfReads = 0
for _, unit in ipairs(units) do
    unit.text = unit.text:gsub(kWrapper, function(name, body)
        local _, checks = body:gsub(kSelfCheckCall, "")
        local _, reads = body:gsub(kSelfRead, "")
        if checks ~= 1 or reads ~= 1 or not body:find(kErrorRecord, 1, true) then
            return nil
        end
        body = body:gsub(kSelfCheckCall,
                         "engine2d::readUsertypeCached(cache,tolua_S,1,%1,0,&tolua_err,object1)")
        body = body:gsub(kSelfRead, "object1")
        body = body:gsub(kErrorRecord, function(record)
            return record .. " void* object1 = nullptr;\n"
        end, 1)
        selfReads = selfReads + 1
        return "\nstatic int " .. name .. "(lua_State* tolua_S)\n" .. body
    end)
end
if selfReads == 0 then
    failUnmatched("self reads by their checks")
end

-- Every function is registered guarded (native_call_guard.h): a C++ exception leaving it
-- becomes a script error naming the function, and it runs only below the nesting limit. Runs
-- last, so the rewrites above still find the registrations in their plain form.
rewrite("guarded functions", "(tolua_function%(tolua_S,\"[^\"]+\",)([%w_:]+)%);",
        "%1engine2d::guarded<%2>);")
rewrite("guarded variables", "(tolua_variable%(tolua_S,\"[^\"]+\",)([%w_:]+),([%w_:]+)%);",
        function(head, getter, setter)
            if setter ~= "NULL" then
                setter = "engine2d::guarded<" .. setter .. ">"
            end
            return head .. "engine2d::guarded<" .. getter .. ">," .. setter .. ");"
        end)

rewrite("timestamp", "\n%*%* Generated automatically by[^\n]*", "", true)
rewrite("open function declaration",
        "\n/%* Exported function %*/\nTOLUA_API int%s+tolua_[%w_]+_open %(lua_State%* tolua_S%);\n",
        "\n", true)

for _, unit in ipairs(units) do
    local output = assert(io.open(unit.output, "wb"))
    output:write(unit.text)
    output:close()
end
