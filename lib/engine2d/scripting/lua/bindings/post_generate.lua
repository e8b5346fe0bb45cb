-- Rewrites the generator's output into the module we build:
--   luajit post_generate.lua <config.lua> <generated.cpp> <out.cpp> <open function name>
--                            <package files...>
-- * integral conversions of Lua numbers go through engine2d::luaNumberTo (defined for every
--   input: truncate, then saturate or keep the low bits);
-- * engine objects are pushed through the reference tables with their static type;
-- * a LUA_FUNCTION argument is the handler id itself, and LUA_FUNCTION is no usertype;
-- * constants are registered with the values their package files give, not by a native name;
-- * native calls renamed in the config call the engine's name;
-- * the usertype list gets the opaque types and loses the type-name records the config
--   excludes;
-- * the open function takes its public name and runs our class-table runtime around the
--   registrations; the timestamp and the luaopen_ entry go.
local configPath, inPath, outPath, openName = ...
local packagePaths = {select(5, ...)}
assert(configPath and inPath and outPath and openName, "usage: config in out openName")

local config = dofile(configPath)
local input = assert(io.open(inPath, "rb"))
local text = input:read("*a")
input:close()

local function fail(message)
    io.stderr:write("post_generate: " .. message .. "\n")
    os.exit(1)
end

local function replaceOnce(pattern, replacement, what)
    local count
    text, count = text:gsub(pattern, replacement, 1)
    if count ~= 1 then
        fail("no " .. what .. " in " .. inPath)
    end
end

local floatTypes = {float = true, double = true, lua_Number = true}

-- ((Enum) (int)  tolua_tonumber(...)) for enums, ((T)  tolua_tonumber(...)) for integral T.
text = text:gsub("%(%(%s*([%w_:]+)%)%s*%(int%)%s*tolua_tonumber(%b())%)", function(ctype, args)
    return "(engine2d::luaNumberTo<" .. ctype .. ">(tolua_tonumber" .. args .. "))"
end)
text = text:gsub("%(%(%s*([%w_:]+[%w_: ]*)%)%s*tolua_tonumber(%b())%)", function(ctype, args)
    ctype = ctype:gsub("%s+$", "")
    if floatTypes[ctype] then
        return nil
    end
    return "(engine2d::luaNumberTo<" .. ctype .. ">(tolua_tonumber" .. args .. "))"
end)

text = text:gsub("toluafix_pushusertype_sgobject%(tolua_S,%(void%*%)",
                 "engine2d::pushEngineObject(tolua_S,")

-- "#define NAME value" lines of the package files give the constants' values.
local constants = {}
for _, path in ipairs(packagePaths) do
    for line in io.lines(path) do
        local name, value = line:match("^%s*#define%s+([%w_]+)%s+(%-?[%d%.]+)%s*$")
        if name then
            constants[name] = value
        end
    end
end
text = text:gsub('tolua_constant%(tolua_S,"([%w_]+)",([%w_]+)%)', function(name, native)
    local value = constants[name]
    if not value then
        fail("constant " .. name .. " has no value in the package files")
    end
    return 'tolua_constant(tolua_S,"' .. name .. '",' .. value .. ')'
end)

for luaCall, nativeCall in pairs(config.callRenames) do
    text = text:gsub("self%->" .. luaCall .. "%(", "self->" .. nativeCall .. "(")
end
text = text:gsub("%*%(%(LUA_FUNCTION%*%)%s*(toluafix_store_function%b())%)", "%1")
text = text:gsub('\n%s*tolua_usertype%(tolua_S,"LUA_FUNCTION"%);', "")
text = text:gsub('\n%s*Mtolua_typeid%(tolua_S,typeid%(LUA_FUNCTION%), "LUA_FUNCTION"%);', "")
text = text:gsub('\n%s*tolua_cclass%(tolua_S,"LUA_FUNCTION"[^\n]*\n%s*tolua_beginmodule%(tolua_S,'
                 .. '"LUA_FUNCTION"%);\n%s*tolua_endmodule%(tolua_S%);', "")

for _, name in ipairs(config.unrecorded) do
    local pattern = '\n%s*Mtolua_typeid%(tolua_S,typeid%(' .. name .. '%), "' .. name .. '"%);'
    text = text:gsub(pattern, "")
end

-- Opaque types travel between wrappers only; the ones no signature named get registered.
local extra = {}
for _, entry in ipairs(config.opaque) do
    local name, native = entry[1], entry[2]
    if not text:find('tolua_usertype%(tolua_S,"' .. name .. '"%)') then
        extra[#extra + 1] = ' tolua_usertype(tolua_S,"' .. name .. '");'
        if native then
            extra[#extra + 1] =
                ' Mtolua_typeid(tolua_S,typeid(' .. native .. '), "' .. name .. '");'
        end
    end
end
replaceOnce("(static void tolua_reg_types %(lua_State%* tolua_S%)\n{\n[^\n]*\n[^\n]*\n[^\n]*\n)",
            "%1" .. table.concat(extra, "\n"):gsub("%%", "%%%%") .. "\n", "type registration")

-- A delete leaves no pointer behind for the collector or a later call to find.
text = text:gsub("(\n%s*)Mtolua_delete%(self%);\n%s*}\n%s*return 0;",
                 "%1engine2d::forgetBoundValue(tolua_S,1);%1Mtolua_delete(self);\n }\n return 0;")

text = text:gsub("\n%*%* Generated automatically by[^\n]*", "")
replaceOnce("TOLUA_API int%s+tolua_[%w_]+_open %(lua_State%* tolua_S%);",
            "int " .. openName .. "(lua_State* tolua_S);", "open function declaration")
replaceOnce("TOLUA_API int tolua_[%w_]+_open %(lua_State%* tolua_S%)",
            "int " .. openName .. "(lua_State* tolua_S)", "open function")
replaceOnce("\n tolua_open%(tolua_S%);\n",
            "\n tolua_open(tolua_S);\n engine2d::openClassTableRuntime(tolua_S);\n",
            "tolua_open call")
replaceOnce("\n(%s*){ /%* begin embedded lua code %*/",
            "\n%1engine2d::makeClassTables(tolua_S);\n%1{ /* begin embedded lua code */",
            "embedded chunk")
text = text:gsub("\n#if defined%(LUA_VERSION_NUM%).-\n#endif\n", "\n")

local output = assert(io.open(outPath, "wb"))
output:write(text)
output:close()
