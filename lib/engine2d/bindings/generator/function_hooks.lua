-- The function emitter, loaded by generator_hooks.lua: the generator's wrapper of a function or
-- method, written with the forms of conversion_hooks.lua and these of its own:
-- * a method that checks self and reads it takes the object from its check, which has the
--   userdata's block in hand (usertype_check.h): one Lua call fewer per method call;
-- * native calls renamed in the config call the engine's name;
-- * a helper bound under an engine method's name ("tolua_outside helper @ method") reports a
--   nil self under that name, as the engine method's own wrapper would;
-- * new_local makes a value type's value through the kit (bindingForms.newValuePush), which
--   pushes it;
-- * a delete leaves no pointer behind for the collector or a later call to find;
-- * every function is registered guarded (native_call_guard.h): a C++ exception leaving it
--   becomes a script error naming the function, and it runs only below the nesting limit.
-- overload_hooks.lua orders the checks of overloads and picks the entry of a chain
-- (bindingWrappers.orderChecks, bindingWrappers.entryName).

bindingWrappers = {}

local kErrorRecord = " tolua_Error tolua_err;"
local kReleaseBegin = "#ifndef TOLUA_RELEASE\n"
local kReleaseEnd = "#endif\n"

local function isStatic(f)
    return f.isStatic or f.mod:find("^%s*static") ~= nil
end

-- Whether f is a method called on an object (not a constructor or class function).
local function isMethod(f)
    return f:inclass() ~= nil and f.name ~= "new" and not isStatic(f)
end

-- The overload index of a wrapper (its name's last two digits).
function bindingWrappers.overloadIndex(f)
    return tonumber(f.cname:sub(-2))
end

-- The self check of a class's function: {text, kind, at} like the argument checks.
local function selfTerm(f)
    local parentType = f.parent.type
    local type = f.const ~= "" and ("const " .. parentType) or parentType
    local check = get_is_function(parentType)
    if f.name == "new" or isStatic(f) then
        return {text = "!" .. bindingForms.userTableCheck(1, type), kind = "other", at = 1}
    elseif check == "tolua_isusertype" then
        return {text = "!" .. bindingForms.usertypeCheck(1, type, 0, false), kind = "object",
                at = 1, type = type}
    end
    return {text = "!" .. check .. "(tolua_S,1,\"" .. type .. "\",0,&tolua_err)", kind = "other",
            at = 1}
end

-- The checks of a wrapper in the generator's order: self, the arguments, the end of the list.
function bindingWrappers.checkTerms(f)
    local terms = {}
    local narg = 1
    if f:inclass() then
        terms[1] = selfTerm(f)
        narg = 2
    end
    if f.args[1].type ~= "void" then
        local i = 1
        while f.args[i] do
            local btype = isbasic(f.args[i].type)
            if btype ~= "value" and btype ~= "state" then
                terms[#terms + 1] = bindingForms.checkTerm(f.args[i], narg, true)
            end
            if btype ~= "state" then
                narg = narg + 1
            end
            i = i + 1
        end
    end
    terms[#terms + 1] = {text = "!" .. bindingForms.call("isnoobj") .. "(tolua_S," .. narg ..
                                ",&tolua_err)",
                         kind = "none", at = narg}
    return terms
end

-- How a method reads self: "layer" (class-checked), "check" (taken from its self check) or
-- "read" (the type's read function).
local function selfReadForm(f)
    local parentType = f.parent.type
    if get_to_function(parentType) ~= "tolua_tousertype" then
        return "read"
    elseif parentType == "SGLayer" and f.const == "" then
        return "layer"
    elseif get_is_function(parentType) == "tolua_isusertype" then
        return "check"
    end
    return "read"
end

local function writeSelf(f, form)
    local type = (f.const ~= "" and (f.const .. " ") or "") .. f.parent.type
    if form == "layer" then
        output(" SGLayer* self = engine2d::layerArgument(tolua_S,1);")
    elseif form == "check" then
        output(" " .. type .. "* self = (" .. type .. "*)  object1;")
    else
        local read = get_to_function(f.parent.type)
        if read == "tolua_tousertype" then
            read = bindingForms.call("tousertype")
        end
        output(" " .. type .. "* self = (" .. type .. "*)  " .. read .. "(tolua_S,1,0);")
    end
end

local function writeChecks(terms, guarded, readsSelf)
    if guarded then
        output(kReleaseBegin)
    end
    output(kErrorRecord)
    if readsSelf then
        output(" void* object1 = nullptr;")
    end
    local numbers = {}
    for _, term in ipairs(terms) do
        if term.fused then
            numbers[#numbers + 1] = term.at
        end
    end
    table.sort(numbers)
    for _, at in ipairs(numbers) do
        output(" lua_Number " .. bindingForms.numberLocal(at) .. " = 0;")
    end
    output(" if (\n")
    for i, term in ipairs(terms) do
        local text = term.text
        if readsSelf and term.at == 1 and term.kind == "object" then
            text = bindingForms.selfReadingCheck(term.type)
        end
        output("     " .. text .. (i < #terms and " ||\n" or "\n )"))
    end
    output("  goto tolua_lerror;")
    output(" else\n")
    if guarded then
        output(kReleaseEnd)
    end
end

-- The result pushes after the call; returns their count.
local function writeResults(f, localConstructor)
    if f.type == "" or f.type == "void" then
        return 0
    end
    local t, ct = isbasic(f.type)
    if t and f.name ~= "new" then
        if f.cast_operator and _basic_raw_push[t] then
            output("   ", _basic_raw_push[t], "(tolua_S,(", ct, ")tolua_ret);")
        else
            output("   " .. bindingForms.pushBasic(t, ct, "tolua_ret"))
        end
        return 1
    end
    local type = f.type
    local newType = string.gsub(type, "const%s+", "")
    if f.ptr == "" then
        if bindingForms.isEngineObject(type) then
            bindingFail("an engine object cannot be returned by value: " .. f.lname)
        end
        local newValuePush = bindingForms.newValuePush(type)
        if newValuePush then
            output("   " .. newValuePush .. ",tolua_ret);")
            return 1
        end
        local push = get_push_function(type)
        output("   {")
        output("#ifdef __cplusplus\n")
        output("    void* tolua_obj = Mtolua_new((", newType, ")(tolua_ret));")
        output("    ", push, "(tolua_S,tolua_obj,\"", type, "\");")
        output("    tolua_register_gc(tolua_S,lua_gettop(tolua_S));")
        output("#else\n")
        output("    void* tolua_obj = tolua_copy(tolua_S,(void*)&tolua_ret,sizeof(", type, "));")
        output("    ", push, "(tolua_S,tolua_obj,\"", type, "\");")
        output("    tolua_register_gc(tolua_S,lua_gettop(tolua_S));")
        output("#endif\n")
        output("   }")
    elseif f.ptr == "&" then
        output("   " .. bindingForms.pushObject(type, "&tolua_ret"))
        -- A value a method returns by reference lies inside self: a view of it, as a field is.
        if isMethod(f) and not bindingForms.isEngineObject(type) then
            output("   engine2d::noteValueView(tolua_S,1);")
        end
    elseif localConstructor and bindingForms.newValuePush(type) then
        -- Pushed by the constructor's call.
    else
        output("   " .. bindingForms.pushObject(type, "tolua_ret"))
        if f.name == "new" and bindingForms.isEngineObject(type) then
            -- The constructor's object may need its init before its methods can run
            -- (kit/script_readiness.h).
            output('   engine2d::awaitInitialisation(tolua_ret,"' .. type .. '");')
        end
        if f.mod:find("tolua_owned") or localConstructor then
            output("    tolua_register_gc(tolua_S,lua_gettop(tolua_S));")
        end
    end
    return 1
end

-- The call and its results; returns the count of results.
function bindingWrappers.writeCall(f, localConstructor, inClassCall)
    local class = f:inclass()
    local static = isStatic(f)
    local outside = f.mod:find("tolua_outside") ~= nil
    if class and f.name == "delete" then
        output("  engine2d::deleteScriptValue(tolua_S,1,self);")
        return 0
    elseif class and f.name == "operator&[]" then
        bindingFail("indexed assignment has no form in the generator hooks: " .. f.lname)
    end
    output("  {")
    if f.type ~= "" and f.type ~= "void" then
        output("  ", f.mod, f.type, f.ptr, "tolua_ret = ")
        output("(", f.mod, f.type, f.ptr, ") ")
    else
        output("  ")
    end
    local newValuePush = class and f.name == "new" and localConstructor and
                         bindingForms.newValuePush(f.type, inClassCall)
    if newValuePush then
        output(newValuePush .. (f.args[1].type ~= "void" and "," or ""))
    elseif class and f.name == "new" then
        output("Mtolua_new((", f.type, ")(")
    elseif class and static then
        output(outside and (f.name .. "(") or (class .. "::" .. f.name .. "("))
    elseif class then
        if outside then
            output(f.name, "(")
        elseif f.cast_operator then
            output("self->operator ", f.mod, f.type, "(")
        else
            output("self->" .. (bindingConfig.callRenames[f.name] or f.name), "(")
        end
    else
        output(f.name, "(")
    end
    if outside and not static then
        output("self")
        if f.args[1] and f.args[1].name ~= "" then
            output(",")
        end
    end
    local i = 1
    while f.args[i] do
        f.args[i]:passpar()
        i = i + 1
        if f.args[i] then
            output(",")
        end
    end
    output(class and f.name == "new" and not newValuePush and "));" or ");")
    local results = writeResults(f, localConstructor)
    i = 1
    while f.args[i] do
        results = results + f.args[i]:retvalue()
        i = i + 1
    end
    output("  }")
    return results
end

-- The Lua-facing name of a helper bound under an engine method's name, else the name.
local function errorName(f)
    if f.mod:find("tolua_outside") and f.lname ~= f.name then
        return f.lname
    end
    return f.name
end

-- Writes one wrapper. options: localConstructor; name (the C name, by default the
-- generator's); handOnTo (the wrapper a failed call goes to, instead of the generator's
-- choice); unguarded (no TOLUA_RELEASE or TOLUA_DISABLE guards); inClassCall (a constructor run
-- by the class-call event itself, direct_class_calls.h); callerChecked (the caller has checked
-- the class table and the count of arguments); comment.
function bindingWrappers.write(f, options)
    local class = f:inclass()
    local overload = bindingWrappers.overloadIndex(f) - 1
    local suffix = options.localConstructor and "_local" or ""
    local name = options.name or (f.cname .. suffix)
    local guarded = not options.unguarded
    if options.comment then
        output("\n/* " .. options.comment .. " */")
    elseif class then
        if options.localConstructor then
            output("/* method: new_local of class ", class, " */")
        else
            output("/* method:", f.name, " of class ", class, " */")
        end
    else
        output("/* function:", f.name, " */")
    end
    if guarded then
        output("#ifndef TOLUA_DISABLE_" .. name)
    end
    output("\nstatic int", name, "(lua_State* tolua_S)")
    output("{")
    local method = isMethod(f)
    local selfForm = method and selfReadForm(f) or nil
    local terms = bindingWrappers.orderChecks(f, bindingWrappers.checkTerms(f))
    if options.callerChecked then
        -- The class table and the count are the caller's; the end of the list stays as the
        -- check of a constructor that checks nothing else.
        for i = #terms, 1, -1 do
            if terms[i].at == 1 or (terms[i].kind == "none" and #terms > 2) then
                table.remove(terms, i)
            end
        end
    end
    writeChecks(terms, guarded and overload < 0, selfForm == "check")
    output(" {")
    if method then
        writeSelf(f, selfForm)
    end
    local narg = class and 2 or 1
    if f.args[1].type ~= "void" then
        local i = 1
        while f.args[i] do
            f.args[i]:declare(narg)
            if isbasic(f.args[i].type) ~= "state" then
                narg = narg + 1
            end
            i = i + 1
        end
    end
    if method then
        -- The kit's error adds that self was freed when it was. Outside the release guard: no
        -- build calls a method on a null self.
        output('  if (!self) engine2d::raiseSelfError(tolua_S,"' .. errorName(f) .. '");')
    end
    pre_call_hook(f)
    local results = bindingWrappers.writeCall(f, options.localConstructor, options.inClassCall)
    post_call_hook(f)
    output(" }")
    output(" return " .. results .. ";")
    local handOnTo = options.handOnTo
    if not handOnTo and overload >= 0 then
        handOnTo = f.cname:sub(1, -3) .. string.format("%02d", overload) .. suffix
    end
    if handOnTo then
        output("tolua_lerror:\n")
        output(" return " .. handOnTo .. "(tolua_S);")
    else
        output(kReleaseBegin)
        output("tolua_lerror:\n")
        output(' tolua_error(tolua_S,"' ..
               output_error_hook("#ferror in function '%s'.", f.lname) .. '",&tolua_err);')
        output(" return 0;")
        output(kReleaseEnd)
    end
    output("}")
    if guarded then
        output("#endif //#ifndef TOLUA_DISABLE\n")
    end
    output("\n")
end

-- Without overload_hooks.lua: the generator's order and entry.
function bindingWrappers.orderChecks(f, terms)
    return terms
end

function bindingWrappers.entryName(f)
    return f.cname
end

function classFunction:supcode(localConstructor)
    local class = self:inclass()
    if class and self.name == "new" and self.parent.flags.pure_virtual then
        return
    end
    if self.isStatic == nil then
        self.isStatic = isStatic(self)
    end
    local mod = self.mod
    self.mod = self.mod:gsub("^%s*static%s*", "")
    bindingWrappers.write(self, {localConstructor = localConstructor})
    if class and self.name == "new" and not localConstructor then
        bindingWrappers.write(self, {localConstructor = true})
    end
    self.mod = mod
end

function classFunction:register(pre)
    if not self:check_public_access() then
        return
    end
    if self.name == "new" and self.parent.flags.pure_virtual then
        return
    end
    output(pre .. 'tolua_function(tolua_S,"' .. self.lname .. '",' ..
           bindingForms.guarded(bindingWrappers.entryName(self)) .. ");")
    if self.name == "new" then
        local localConstructor = bindingForms.guarded(self.cname .. "_local")
        output(pre .. 'tolua_function(tolua_S,"new_local",' .. localConstructor .. ");")
        output(pre .. 'tolua_function(tolua_S,".call",' .. localConstructor .. ");")
    end
end

-- A rename in the config whose method the module does not declare would rename nothing.
function bindingWrappers.checkRenames(package)
    local names = {}
    local function walk(container)
        for i = 1, container.n or 0 do
            local item = container[i]
            if getmetatable(item) == classFunction then
                names[item.name] = true
            elseif type(item) == "table" and item.n then
                walk(item)
            end
        end
    end
    walk(package)
    for name in pairs(bindingConfig.callRenames) do
        if not names[name] then
            bindingFail("the config renames the calls of " .. name ..
                        ", which no class declares")
        end
    end
end
