-- The generator's form of getters that give their results through placeholders, loaded by
-- generator_hooks.lua after argument_hooks.lua.
--
-- A method whose parameters are all placeholders with defaults (void getPosition(float* x = 0,
-- float* y = 0)) is called by scripts with self alone, and its wrapper would still check and
-- read each missing placeholder: a number check that fails inline and asks the runtime, then a
-- read that asks for the stack's top again, which made the call half again as slow as a
-- hand-written one. It is registered through an entry that serves that call: with self alone,
-- and self of the class and live (kit/self_alone.h), the entry calls the method on the defaults
-- and pushes the results; every other call (placeholders given, a wrong, nil or dead self) goes
-- to the wrapper, whose checks and errors stay the same.

local kEntrySuffix = "_selfAlone"

-- Whether the function is such a method: not static nor a helper bound outside its class, no
-- result of its own, every parameter a number placeholder with a default.
local function takesOnlyOptionalPlaceholders(f)
    if not f:inclass() or f.isStatic or f.name == "new" or f.name == "delete" or
       f.mod:find("tolua_outside") or f.type ~= "void" or f.ptr ~= "" or
       f.args[1].type == "void" then
        return false
    end
    for _, arg in ipairs(f.args) do
        if arg.ret == "" or arg.def == "" or arg.dim ~= "" or isbasic(arg.type) ~= "number" then
            return false
        end
    end
    return true
end

-- The entry: self read by the kit's self-alone check (kit/self_alone.h), then the call on the
-- defaults.
local function writeSelfAloneEntry(f)
    local class = (f.const ~= "" and f.const .. " " or "") .. f.parent.type
    output("\n/* " .. f.lname .. " called with self alone; any other call goes to its wrapper. */")
    output("static int " .. f.cname .. kEntrySuffix .. "(lua_State* tolua_S)\n{")
    output(" static engine2d::UsertypeCheckCache cache;")
    output(" " .. class .. "* self = (" .. class .. '*) engine2d::selfAloneObject(cache,tolua_S,"' ..
           class .. '");')
    output(" if (!self)")
    output("  return " .. f.cname .. "(tolua_S);")
    for _, arg in ipairs(f.args) do
        output(" " .. arg.mod .. arg.type .. " " .. arg.name .. " = " .. arg.def .. ";")
    end
    pre_call_hook(f)
    local results = bindingWrappers.writeCall(f, false)
    post_call_hook(f)
    output(" return " .. results .. ";")
    output("}")
end

local stockFunctionCode = classFunction.supcode
function classFunction:supcode(localConstructor)
    stockFunctionCode(self, localConstructor)
    if not localConstructor and takesOnlyOptionalPlaceholders(self) then
        writeSelfAloneEntry(self)
    end
end

local stockRegister = classFunction.register
function classFunction:register(pre)
    if not takesOnlyOptionalPlaceholders(self) then
        return stockRegister(self, pre)
    end
    local wrapper = self.cname
    self.cname = wrapper .. kEntrySuffix
    stockRegister(self, pre)
    self.cname = wrapper
end
