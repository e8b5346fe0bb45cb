-- The forms in which wrappers check, read and push values, loaded by generator_hooks.lua before
-- the emitters that use them (bindingForms is shared with them):
-- * the runtime's frequent argument checks and reads, and its number and boolean pushes, call
--   their inline forms (kit/tolua_inline_checks.h);
-- * integral and enum conversions of Lua numbers go through engine2d::luaNumberTo (defined for
--   every input: truncate, then saturate or keep the low bits), never a plain cast;
-- * engine objects are pushed through the reference tables with their static type, and the new
--   values a script owns (constructed by new_local, results by value) through the kit's
--   pushNewValue, which keeps plain values inside their userdata;
-- * a LUA_FUNCTION argument is the handler id itself;
-- * an object check remembers the last class it accepted (usertype_check.h), and an object that
--   must not be nil asks its type once; the class check of a class function or constructor
--   remembers the class table it accepted last;
-- * scripts see SGControl as a kind of SGLayer, while the engine's control is no layer: an
--   SGLayer self or argument is read with a class check (layer_argument.h), never a plain cast;
-- * a required number argument is read by its check, into a local the read then takes: one Lua
--   call per number instead of two.

bindingForms = {}

local kInlineForms = {isnumber = "isNumberArgument", isnoobj = "isNoObjectArgument",
                      isvaluenil = "isValueNilArgument", tonumber = "numberArgument",
                      tousertype = "usertypeArgument", pushnumber = "pushNumberResult",
                      pushboolean = "pushBooleanResult"}
local kFloatTypes = {float = true, double = true, lua_Number = true}
local kEnginePush = "engine2d::pushEngineObject"
local kUsertypeRead = "tolua_tousertype"

_base_push_functions["SGObject"] = kEnginePush

-- The name a wrapper calls for the runtime function tolua_<name>.
function bindingForms.call(name)
    local inline = kInlineForms[name]
    return inline and ("engine2d::" .. inline) or ("tolua_" .. name)
end

-- A registered function, guarded (native_call_guard.h).
function bindingForms.guarded(name)
    return "engine2d::guarded<" .. name .. ">"
end

-- The local a required number argument is read into by its check.
function bindingForms.numberLocal(narg)
    return "number" .. narg
end

-- Whether a function's argument is a required number, read by its check.
function bindingForms.readByCheck(declaration)
    return isbasic(declaration.type) == "number" and declaration.def == "" and
           declaration.dim == "" and not declaration.ptr:find("%*")
end

-- A Lua number as the C type ctype.
function bindingForms.numberAs(ctype, read)
    ctype = ctype:gsub("^%s+", ""):gsub("%s+$", "")
    if kFloatTypes[ctype] then
        return "((" .. ctype .. ")  " .. read .. ")"
    end
    return "(engine2d::luaNumberTo<" .. ctype .. ">(" .. read .. "))"
end

-- A push of a basic value.
function bindingForms.pushBasic(t, ctype, value)
    return bindingForms.call("push" .. t) .. "(tolua_S,(" .. ctype .. ")" .. value .. ");"
end

-- A push of an object: engine objects through the reference tables with their static type,
-- others as the runtime's pointer. pointer is the C++ expression of the object's address.
function bindingForms.pushObject(type, pointer)
    local push = get_push_function(type)
    if push == kEnginePush then
        return push .. "(tolua_S," .. pointer .. ',"' .. type .. '");'
    end
    return push .. "(tolua_S,(void*)" .. pointer .. ',"' .. type .. '");'
end

-- Whether a type's objects are pushed as engine objects (which a by-value copy cannot be).
function bindingForms.isEngineObject(type)
    return get_push_function(type) == kEnginePush
end

-- The opening of the push of a new value of the type that the script owns, made by the kit
-- (kit/inline_values.h) from the constructor arguments that follow, each after a comma, up to
-- the closing ");"; nil for a type whose values are pushed otherwise (engine objects, types
-- with a push of their own).
-- inClassCall: the push of a class call's direct form (pushNewValueInClassCall).
function bindingForms.newValuePush(type, inClassCall)
    if get_push_function(type) ~= "tolua_pushusertype" then
        return nil
    end
    local push = inClassCall and "pushNewValueInClassCall" or "pushNewValue"
    return "engine2d::" .. push .. "<" .. type:gsub("^const%s+", "") .. '>(tolua_S,"' .. type ..
           '"'
end

-- The cached checks (kit/cached_checks.h) take a fresh closure as their first argument: the
-- call site's own, which gives the site a cache of its own.
local kSite = "[]{}"

-- An object check with its cache; nonNil: nil is refused in the same call.
function bindingForms.usertypeCheck(narg, type, def, nonNil)
    local check = nonNil and "isNonNilObjectCached" or "isObjectCached"
    return "engine2d::" .. check .. "(" .. kSite .. ",tolua_S," .. narg .. ',"' .. type ..
           '",' .. def .. ",&tolua_err)"
end

-- The class check of a class function's first argument, with its cache.
function bindingForms.userTableCheck(narg, type)
    return "engine2d::isClassTableCached(" .. kSite .. ",tolua_S," .. narg .. ',"' .. type ..
           '",&tolua_err)'
end

-- The self check that also reads self into object1.
function bindingForms.selfReadingCheck(type)
    return "!engine2d::readSelfCached(" .. kSite .. ',tolua_S,"' .. type ..
           '",&tolua_err,object1)'
end

-- The read of an object of class by the read function read: a class-checked read for an
-- SGLayer, the inline read for the runtime's.
function bindingForms.objectRead(class, read, narg, def)
    if class == "SGLayer" and read == kUsertypeRead and tostring(def) == "0" then
        return "engine2d::layerArgument(tolua_S," .. narg .. ")", true
    end
    if read == kUsertypeRead then
        read = bindingForms.call("tousertype")
    end
    return read .. "(tolua_S," .. narg .. "," .. def .. ")", false
end

-- A check of an argument or field value at narg, as the term of a wrapper's check list:
-- {text, kind, at}, kind being "number" (a required number read by its check, when
-- readsNumbers), "object", "none" or "other".
function bindingForms.checkTerm(declaration, narg, readsNumbers)
    local t = isbasic(declaration.type)
    local def = declaration.def ~= "" and 1 or 0
    if declaration.dim ~= "" then
        bindingFail("array arguments have no form in the generator hooks: " ..
                    declaration.name)
    elseif t then
        if readsNumbers and bindingForms.readByCheck(declaration) then
            return {text = "!engine2d::readNumberArgument(tolua_S," .. narg .. ",&tolua_err," ..
                           bindingForms.numberLocal(narg) .. ")",
                    kind = "number", at = narg, fused = true}
        end
        return {text = "!" .. bindingForms.call("is" .. t) .. "(tolua_S," .. narg .. "," .. def ..
                       ",&tolua_err)",
                kind = "other", at = narg}
    end
    local isFunction = get_is_function(declaration.type)
    local byValue = declaration.ptr == "&" or declaration.ptr == ""
    local nonNil = byValue or declaration.refusesNil
    if isFunction == "tolua_isusertype" then
        local check = bindingForms.usertypeCheck(narg, declaration.type, def, nonNil)
        return {text = nonNil and ("(!" .. check .. ")") or ("!" .. check),
                kind = "object", at = narg}
    end
    local check = "!" .. isFunction .. "(tolua_S," .. narg .. ',"' .. declaration.type .. '",' ..
                  def .. ",&tolua_err)"
    if nonNil then
        check = "(" .. bindingForms.call("isvaluenil") .. "(tolua_S," .. narg ..
                ",&tolua_err) || " .. check .. ")"
    end
    return {text = check, kind = "other", at = narg}
end

function classDeclaration:outchecktype(narg)
    return bindingForms.checkTerm(self, narg).text
end

-- "mod type" of a declaration.
function bindingForms.ctype(mod, type)
    return mod ~= "" and (mod .. " " .. type) or type
end

-- The declaration of an argument read from the stack at narg.
function classDeclaration:builddeclaration(narg, cplusplus)
    if self.dim ~= "" then
        bindingFail("array arguments have no form in the generator hooks: " .. self.name)
    end
    local ptr = ""
    local type = self.type
    local nctype = gsub(self.type, "const%s+", "")
    if self.ptr ~= "" and not isbasic(type) then
        ptr = "*"
    end
    local ctype = bindingForms.ctype(self.mod, type)
    local line = "  " .. ctype .. ptr .. " " .. self.name .. " = "
    local t = isbasic(type)
    if t == "state" then
        return line .. "tolua_S;\n"
    end
    if t == "number" and string.find(self.ptr, "%*") then
        t = "userdata"
    end
    local def = 0
    if self.def ~= "" then
        def = self.def
        if (ptr == "" or self.ptr == "&") and not t then
            def = "(void*)&(const " .. type .. ")" .. def
        end
    end
    local value
    if t == "number" then
        local read = bindingForms.readByCheck(self) and bindingForms.numberLocal(narg) or
                     (bindingForms.call("tonumber") .. "(tolua_S," .. narg .. "," .. def .. ")")
        value = bindingForms.numberAs(isenum(nctype) and nctype or ctype, read)
    elseif t then
        value = "((" .. ctype .. ")  " .. bindingForms.call("to" .. t) .. "(tolua_S," .. narg ..
                "," .. def .. "))"
    else
        local read = get_to_function(type)
        if nctype == "LUA_FUNCTION" and self.ptr == "" then
            -- The handler id is the value itself.
            value = read .. "(tolua_S," .. narg .. "," .. def .. ")"
        else
            local objectRead, checked = bindingForms.objectRead(nctype, read, narg, def)
            if checked and ptr ~= "" then
                value = "(" .. objectRead .. ")"
            else
                value = (ptr == "" and "*" or "") .. "((" .. ctype .. "*)  " .. objectRead .. ")"
            end
        end
    end
    return line .. value .. ";\n"
end

-- The push of an argument handed back to Lua after the call.
function classDeclaration:retvalue()
    if self.ret == "" then
        return 0
    end
    local t, ct = isbasic(self.type)
    if t and t ~= "" then
        output("   " .. bindingForms.pushBasic(t, ct, self.name))
    else
        output("   " .. bindingForms.pushObject(self.type, self.name))
    end
    return 1
end
