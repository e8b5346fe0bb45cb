-- Constants, loaded by generator_hooks.lua: a constant is registered with the value its package
-- file gives (#define NAME VALUE), not by a native name, so a package names constants that no
-- engine header defines. A registered constant without a number fails the run.

local stockDefine = Define
function Define(name)
    local define = stockDefine(name)
    define.value = (_curr_code or ""):match("^%s*#define%s+[%w_]+[ \t]+(%-?[%d%.]+)[ \t]*\n")
    return define
end

function classDefine:register(pre)
    if not self:check_public_access() then
        return
    end
    if not self.value then
        bindingFail("constant " .. self.name .. " has no value in the package files")
    end
    output((pre or "") .. 'tolua_constant(tolua_S,"' .. self.lname .. '",' .. self.value .. ");")
end
