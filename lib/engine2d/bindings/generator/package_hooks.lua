-- The package emitter's head of a unit, loaded by generator_hooks.lua:
-- * no timestamp (a unit changes only when its code does) and no declaration of the
--   generator's open function, which the module does not define;
-- * a collector forgets the value before freeing it (engine2d::deleteScriptValue): it leaves no
--   pointer behind for a later call to find, also when a script calls __gc by hand;
-- * types without a native type keep no type-name record: the classes marked
--   "// no engine class" in the package files, the config's opaque types without a native
--   type, and its exceptions (unrecordedByDesign). A name there that the module does not
--   declare fails the run.

-- The names that keep no type record; checked: whether the module must declare the name (the
-- config's opaque types are the module unit's own).
local unrecorded = {}
for _, entry in ipairs(bindingConfig.opaque) do
    if not entry[2] then
        unrecorded[entry[1]] = {checked = false}
    end
end
for _, name in ipairs(bindingConfig.unrecordedByDesign) do
    unrecorded[name] = {checked = true}
end

function preprocess_hook(package)
    for line in (package.code .. "\n"):gmatch("([^\n]*)\n") do
        local class = line:match("^%s*class%s+([%w_]+)[^/]*//%s*no engine class%s*$")
        if class then
            unrecorded[class] = {checked = true}
        end
    end
end

local function checkUnrecorded(moduleTypes)
    for name, entry in pairs(unrecorded) do
        if entry.checked and not moduleTypes[name] then
            bindingFail(name .. " is listed as keeping no type record, but the module " ..
                  "declares no such type")
        end
    end
end

local function writeCollectors()
    output("\n")
    output("/* function to release collected object via destructor */")
    output("#ifdef __cplusplus\n")
    for type, collector in pairs(_collect) do
        output("\nstatic int " .. collector .. " (lua_State* tolua_S)")
        output("{")
        output(" " .. type .. "* self = (" .. type .. "*) " .. bindingForms.call("tousertype") ..
               "(tolua_S,1,0);")
        output("\tengine2d::deleteScriptValue(tolua_S,1,self);")
        output("\treturn 0;")
        output("}")
    end
    output("#endif\n\n")
end

function classPackage:preamble()
    checkUnrecorded(bindingModuleTypes)
    output("/*\n")
    output("** Lua binding: " .. self.name .. "\n")
    output("*/\n\n")
    output("#ifndef __cplusplus\n")
    output('#include "stdlib.h"\n')
    output("#endif\n")
    output('#include "string.h"\n\n')
    output('#include "tolua++.h"\n\n')
    local i = 1
    while self[i] do
        self[i]:preamble()
        i = i + 1
    end
    if self:requirecollection(_collect) then
        writeCollectors()
    end
    output("\n")
    output("/* function to register type */")
    output("static void tolua_reg_types (lua_State* tolua_S)")
    output("{")
    if flags.t then
        output("#ifndef Mtolua_typeid\n#define Mtolua_typeid(L,TI,T)\n#endif\n")
    end
    foreach(_usertype, function(_, v)
        if (not _global_classes[v]) or _global_classes[v]:check_public_access() then
            output(' tolua_usertype(tolua_S,"', v, '");')
            if flags.t and not unrecorded[v] then
                output(" Mtolua_typeid(tolua_S,typeid(", v, '), "', v, '");')
            end
        end
    end)
    output("}")
    output("\n")
end
