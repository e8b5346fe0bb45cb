-- The variable emitter, loaded by generator_hooks.lua: the generator's get and set functions of
-- a variable or field, written with the forms of conversion_hooks.lua (inline checks, reads and
-- pushes, number conversions, engine object pushes, cached object checks), and registered
-- guarded (native_call_guard.h) like functions: a C++ exception leaving an accessor becomes a
-- script error, and it runs only below the nesting limit. A field read as an object is a view
-- into self, which it keeps alive (kit/value_views.h).

local function isStatic(v)
    return v.mod:find("^%s*static") ~= nil
end

local function writeSelf(v)
    local type = v.parent.type
    output(" " .. type .. "* self = (" .. type .. "*)  " ..
           select(1, bindingForms.objectRead(type, get_to_function(type), 1, 0)) .. ";")
end

-- The kit's error adds that self was freed when it was.
local function selfError(v)
    return 'engine2d::raiseFieldSelfError(tolua_S,"' .. v.name .. '");'
end

-- The head of an accessor ("get" or "set") up to its self; returns its C name.
local function writeAccessorHead(v, kind, class, static)
    if class then
        output("/* " .. kind .. " function:", v.name, " of class ", class, " */")
    else
        output("/* " .. kind .. " function:", v.name, " */")
    end
    local name = v:cfuncname("tolua_" .. kind)
    output("#ifndef TOLUA_DISABLE_" .. name)
    output("\nstatic int", name, "(lua_State* tolua_S)")
    output("{")
    if class and not static then
        writeSelf(v)
    end
    return name
end

local function writeGetter(v, class, static, propGet)
    v.cgetname = writeAccessorHead(v, "get", class, static)
    if class and not static then
        output("  if (!self) " .. selfError(v))
    end
    local value = v:getvalue(class, static, propGet)
    if v.mod:find("tolua_inherits") then
        bindingFail("tolua_inherits fields have no form in the generator hooks: " .. v.name)
    end
    local t, ct = isbasic(v.type)
    if t then
        output("  " .. bindingForms.pushBasic(t, ct, value))
    elseif v.ptr == "&" or v.ptr == "" then
        output("  " .. bindingForms.pushObject(v.type, "&" .. value))
        if class and not static and not bindingForms.isEngineObject(v.type) then
            output("  engine2d::noteValueView(tolua_S,1);")
        end
    else
        output("  " .. bindingForms.pushObject(v.type, value))
    end
    output(" return 1;")
    output("}")
    output("#endif //#ifndef TOLUA_DISABLE\n")
    output("\n")
end

-- The value a setter assigns: the Lua value at index 2 as the field's type.
local function assignedValue(v)
    local def = v.def ~= "" and v.def or 0
    local t = isbasic(v.type)
    local ctype = bindingForms.ctype(v.mod, v.type)
    local nctype = gsub(v.type, "const%s+", "")
    if t == "number" then
        return bindingForms.numberAs(isenum(nctype) and nctype or ctype,
                                     bindingForms.call("tonumber") .. "(tolua_S,2," .. def .. ")")
    elseif t then
        return "((" .. ctype .. ")  " .. bindingForms.call("to" .. t) .. "(tolua_S,2," .. def ..
               "))"
    end
    local read = bindingForms.objectRead(nctype, get_to_function(v.type), 2, def)
    return ((v.ptr or "") == "" and "*" or "") .. "((" .. ctype .. "*)  " .. read .. ")"
end

local function writeSetter(v, class, static, propSet)
    v.csetname = writeAccessorHead(v, "set", class, static)
    output("#ifndef TOLUA_RELEASE\n")
    output("  tolua_Error tolua_err;")
    if class and not static then
        output("  if (!self) " .. selfError(v))
    end
    output("  if (" .. v:outchecktype(2) .. ")")
    output('   tolua_error(tolua_S,"#vinvalid type in variable assignment.",&tolua_err);')
    output("#endif\n")
    local target = propSet or v.name
    if class and static then
        target = v.parent.type .. "::" .. target
    elseif class then
        target = "self->" .. target
    end
    if v.type == "char*" and v.dim ~= "" then
        output("  strncpy((char*)" .. target .. ",(const char*)" .. bindingForms.call("tostring") ..
               "(tolua_S,2," .. (v.def ~= "" and v.def or 0) .. ")," .. v.dim .. "-1);")
    elseif propSet then
        output("  " .. target .. "(" .. assignedValue(v) .. ");")
    else
        output("  " .. target .. " = " .. assignedValue(v) .. ";")
    end
    output(" return 0;")
    output("}")
    output("#endif //#ifndef TOLUA_DISABLE\n")
    output("\n")
end

function classVariable:supcode()
    local class = self:inclass()
    local propGet, propSet
    if self.mod:find("tolua_property") then
        local _, _, type = self.mod:find("tolua_property__([^%s]*)")
        propGet, propSet = get_property_methods(type or "default", self.name)
        self.mod = self.mod:gsub("tolua_property[^%s]*", "")
    end
    local static = isStatic(self)
    if static then
        self.mod = self.mod:gsub("^%s*static%s*", "")
    end
    writeGetter(self, class, static, propGet)
    if not (self.type:find("const%s+") or self.mod:find("tolua_readonly") or
            self.mod:find("tolua_inherits")) then
        writeSetter(self, class, static, propSet)
    end
end

function classVariable:register(pre)
    if not self:check_public_access() then
        return
    end
    local setter = self.csetname and bindingForms.guarded(self.csetname) or "NULL"
    output((pre or "") .. 'tolua_variable(tolua_S,"' .. self.lname .. '",' ..
           bindingForms.guarded(self.cgetname) .. "," .. setter .. ");")
end
