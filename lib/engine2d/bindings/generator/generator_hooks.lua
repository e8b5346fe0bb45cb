-- Loaded by the binding generator (tolua++5.1 -L) before it reads a package file.
--
-- -E module=NAME names the module (default Engine2d): its open function is
-- register<NAME>Module. -E config=FILE picks its config by an absolute path or one relative to
-- this file (default the Engine2d module's, ../engine2d/engine2d_config.lua). Classes declared
-- between the constants ENGINE2D_EXTERNAL_BEGIN and ENGINE2D_EXTERNAL_END belong to a module
-- opened earlier: the parser learns their bases (which decide how objects are pushed), but no
-- unit registers them again.
--
-- The module is written as several units: one per package group (a package file that the
-- module's group list, engine2d_groups.pkg or Studio.pkg, includes with $ifile) and the module
-- unit. Every run parses the whole module, so a group knows the classes of the others (their
-- bases decide how objects are pushed);
-- the parameter -E unit=NAME picks what the run writes:
-- * unit=<group>: the group's wrappers, its own includes, the type registration of the
--   classes it declares (registerEngine2dTypes_<group>) and its registrations
--   (registerEngine2dGroup_<group>), which expect the module table on the stack;
-- * unit=module: everything outside the groups and registerEngine2dModule, which registers
--   every unit's types first, then the registrations in package order with a call at each
--   group's place, so the module registers as if it were one unit.

-- A parameter declared as LUA_FUNCTION takes a Lua function and hands the engine a new
-- handler id.
_is_functions = _is_functions or {}
_to_functions = _to_functions or {}
_is_functions["LUA_FUNCTION"] = "toluafix_check_function_arg"
_to_functions["LUA_FUNCTION"] = "toluafix_store_function"

-- Stops the run on a shape the hooks have no form for: the generator itself reports errors
-- and exits successfully, which would leave the build a broken unit.
function bindingFail(message)
    io.stderr:write("generator hooks: " .. message .. "\n")
    if flags.o then
        os.remove(flags.o)
    end
    os.exit(1)
end

-- Words a package file may put before a parameter's type (bool isNodeVisible(nonnil SGNode*
-- node)): each is taken out of the declaration, which the generator then reads as usual, and
-- sets its field on the parameter. The hook files declare theirs with declareParameterMarker.
local parameterMarkers = {}
function declareParameterMarker(word, field)
    parameterMarkers[#parameterMarkers + 1] = {pattern = "%f[%w_]" .. word .. "%f[^%w_]%s*",
                                               field = field}
end

local stockDeclType = classDeclaration.decltype
function classDeclaration:decltype()
    for _, marker in ipairs(parameterMarkers) do
        local mod, marks = self.mod:gsub(marker.pattern, "")
        self.mod = mod
        self[marker.field] = self[marker.field] or marks > 0
    end
    stockDeclType(self)
end

-- Words a package file may put before a function's declaration (owned SGObject* copy();): each
-- is taken out of the declaration and sets its field (true or false) on the function. The
-- parser may make more than one function of a declaration (one per trailing default argument
-- it strips): each gets the marks. The hook files declare theirs with declareFunctionMarker.
local functionMarkers = {}
function declareFunctionMarker(word, field)
    functionMarkers[#functionMarkers + 1] = {pattern = "%f[%w_]" .. word .. "%f[^%w_]%s*",
                                             field = field}
end

local declaringMarks = {}
local stockFunction = Function
function Function(declaration, arguments, const)
    local outer = declaringMarks
    local marks = setmetatable({}, {__index = outer})
    for _, marker in ipairs(functionMarkers) do
        local unmarked, count = declaration:gsub(marker.pattern, "")
        declaration = unmarked
        marks[marker.field] = count > 0 or nil
    end
    declaringMarks = marks
    local made = stockFunction(declaration, arguments, const)
    declaringMarks = outer
    return made
end

local stockMakeFunction = _Function
function _Function(t)
    for _, marker in ipairs(functionMarkers) do
        t[marker.field] = declaringMarks[marker.field] == true
    end
    return stockMakeFunction(t)
end

local hookDir = flags.L:gsub("[^/]*$", "")
local configName = rawget(_extra_parameters, "config") or "../engine2d/engine2d_config.lua"
-- The module's config, which the hook files read too.
bindingConfig = dofile(configName:find("^/") and configName or (hookDir .. configName))
local config = bindingConfig

-- The hooks of each concern; argument_hooks.lua wraps the emitters the others define, and
-- constructor_hooks.lua and result_hooks.lua add entries beside the wrappers they write;
-- reference_hooks.lua notes the references a script takes; container_change_hooks.lua asks a
-- container before a change.
for _, hooks in ipairs({"conversion_hooks.lua", "function_hooks.lua", "overload_hooks.lua",
                        "constructor_hooks.lua", "variable_hooks.lua", "package_hooks.lua",
                        "constant_hooks.lua", "argument_hooks.lua", "result_hooks.lua",
                        "reference_hooks.lua", "container_change_hooks.lua"}) do
    dofile(hookDir .. hooks)
end

function preparse_hook(package)
    -- Without this the generator pushes std::string results through a const char* cast.
    _basic_ctype.cppstring = "std::string"
end

local kUnit = _extra_parameters.unit or
              bindingFail("no unit: run the generator with -E unit=NAME")
local kModuleUnit = "module"
local kModule = rawget(_extra_parameters, "module") or "Engine2d"
local kOpenFunction = "register" .. kModule .. "Module"
local kTypesFunction = "register" .. kModule .. "Types_"
local kGroupFunction = "register" .. kModule .. "Group_"
local kPrelude = '#include "bindings/engine2d/engine2d_prelude.h"\n'
-- Group boundaries travel through the parser as constants with these names.
local kBeginMarker = "ENGINE2D_GROUP_BEGIN_"
local kEndMarker = "ENGINE2D_GROUP_END"
local kExternalBeginMarker = "ENGINE2D_EXTERNAL_BEGIN"
local kExternalEndMarker = "ENGINE2D_EXTERNAL_END"

local groupOrder = {}
local groupIncludes = {}

-- A group's $#include lines belong to its unit only; they are kept aside here, since the
-- generator would put every verbatim line of the module into every unit.
function include_file_hook(t, fileName)
    local group = fileName:match("^([%w_]+)%.pkg$")
    if not group or group == kModuleUnit then
        bindingFail("a package group is included by its bare file name, not module.pkg: " ..
                    fileName)
    end
    local includes = {}
    local code = ("\n" .. t.code):gsub("\n[ \t]*%$(#include[^\n]*)", function(line)
        includes[#includes + 1] = line .. "\n"
        return "\n"
    end)
    groupOrder[#groupOrder + 1] = group
    groupIncludes[group] = includes
    t.code = "\n#define " .. kBeginMarker .. group .. " 0\n" .. code .. "\n#define " .. kEndMarker
             .. " 0\n"
end

local function isMarker(item, prefix)
    return getmetatable(item) == classDefine and item.name:sub(1, #prefix) == prefix
end

-- An item of the module unit standing for a group: declares the group's two functions and
-- calls the registrations at the group's place.
local function groupCall(group)
    local item = {}
    function item:preamble()
        output("void " .. kTypesFunction .. group .. "(lua_State* tolua_S);\n"
               .. "void " .. kGroupFunction .. group .. "(lua_State* tolua_S);")
    end
    function item:register(pre)
        output(pre .. kGroupFunction .. group .. "(tolua_S);")
    end
    return setmetatable(item, {__index = classFeature})
end

-- Splits the parsed module into the items this unit writes.
local function itemsOfUnit(package)
    local items = {}
    local group = nil
    local external = false
    local found = kUnit == kModuleUnit
    for i = 1, package.n do
        local item = package[i]
        if isMarker(item, kExternalBeginMarker) then
            external = true
        elseif isMarker(item, kExternalEndMarker) then
            external = false
        elseif external then
            -- Registered by the module that owns it.
        elseif isMarker(item, kBeginMarker) then
            group = item.name:sub(#kBeginMarker + 1)
            found = found or group == kUnit
            if kUnit == kModuleUnit then
                items[#items + 1] = groupCall(group)
            end
        elseif isMarker(item, kEndMarker) then
            group = nil
        elseif getmetatable(item) == classVerbatim then
            -- Verbatim lines outside the groups belong to the module unit.
            if kUnit == kModuleUnit then
                items[#items + 1] = item
            end
        elseif kUnit == kModuleUnit then
            local isHandlerType = getmetatable(item) == classClass and item.name == "LUA_FUNCTION"
            if group == nil and not isHandlerType then
                items[#items + 1] = item
            end
        elseif group == kUnit then
            items[#items + 1] = item
        end
    end
    if not found then
        bindingFail("the group list includes no package group " .. kUnit)
    end
    return items
end

-- The types a unit registers: the classes it declares, and in the module unit the opaque
-- types, which no package declares.
local function typesOfUnit(items)
    local types = {}
    for _, item in ipairs(items) do
        if getmetatable(item) == classClass then
            types[item.type] = item.type
        end
    end
    if kUnit == kModuleUnit then
        for _, entry in ipairs(config.opaque) do
            types[entry[1]] = entry[1]
        end
    end
    return types
end

-- A unit that makes values of a type with new frees them with its collector (the runtime's
-- default collector would free them with free): each type the unit collects gets the unit's
-- collector unless its class registered one, also a type without a class table.
local function writeMissingCollectors()
    local types = {}
    for type in pairs(_collect) do
        types[#types + 1] = type
    end
    table.sort(types)
    for _, type in ipairs(types) do
        output('  engine2d::setMissingCollector(tolua_S,"' .. type ..
               '",engine2d::guardedAtAnyDepth<' .. _collect[type] .. ">);")
    end
end

local function writeGroupRegistration(package)
    output("/* Registers the usertypes of the group's classes. */")
    output("void " .. kTypesFunction .. kUnit .. "(lua_State* tolua_S)")
    output("{")
    output(" tolua_reg_types(tolua_S);")
    output("}\n")
    output("/* Registers the group's classes, functions and constants into the open module. */")
    output("void " .. kGroupFunction .. kUnit .. "(lua_State* tolua_S)")
    output("{")
    for i = 1, package.n do
        package[i]:register("  ")
    end
    writeMissingCollectors()
    output("}")
end

local function writeModuleRegistration(package, hasVariables)
    output("int " .. kOpenFunction .. "(lua_State* tolua_S)")
    output("{")
    output(" tolua_open(tolua_S);")
    output(" engine2d::openClassTableRuntime(tolua_S);")
    -- Every class's usertype exists before the first class names its base.
    output(" tolua_reg_types(tolua_S);")
    for _, group in ipairs(groupOrder) do
        output(" " .. kTypesFunction .. group .. "(tolua_S);")
    end
    output(" tolua_module(tolua_S,NULL," .. hasVariables .. ");")
    output(" tolua_beginmodule(tolua_S,NULL);")
    local classTablesMade = false
    for i = 1, package.n do
        local item = package[i]
        -- The embedded chunk already sees the class tables.
        if getmetatable(item) == classCode and not classTablesMade then
            output("  engine2d::makeClassTables(tolua_S);")
            classTablesMade = true
        end
        item:register("  ")
    end
    writeMissingCollectors()
    if not classTablesMade then
        output("  engine2d::makeClassTables(tolua_S);")
    end
    output(" tolua_endmodule(tolua_S);")
    output(" return 1;")
    output("}")
end

function pre_output_hook(package)
    bindingWrappers.checkRenames(package)
    local hasVariables = package:hasvar()
    local items = itemsOfUnit(package)
    local lines = {kPrelude}
    for _, header in ipairs(config.prelude or {}) do
        lines[#lines + 1] = '#include "' .. header .. '"\n'
    end
    for _, line in ipairs(groupIncludes[kUnit] or {}) do
        lines[#lines + 1] = line
    end
    for i = 1, package.n do
        package[i] = nil
    end
    package.n = 0
    local function append(item)
        package.n = package.n + 1
        package[package.n] = item
    end
    for _, line in ipairs(lines) do
        append(setmetatable({line = line, cond = ""}, classVerbatim))
    end
    for _, item in ipairs(items) do
        append(item)
    end

    local unitTypes = typesOfUnit(items)
    function package:preamble()
        local allTypes = _usertype
        _usertype = unitTypes
        bindingModuleTypes = allTypes
        classPackage.preamble(self)
        _usertype = allTypes
    end
    function package:register()
        push(self)
        if kUnit == kModuleUnit then
            writeModuleRegistration(self, hasVariables)
        else
            writeGroupRegistration(self)
        end
        pop()
    end
end
