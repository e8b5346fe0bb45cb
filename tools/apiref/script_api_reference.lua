-- Writes the script API reference as Markdown: the "Engine2d" module from the package files
-- the bindings are generated from, in registration order, and the game's own modules from
-- their registration tables.
--
--   luajit script_api_reference.lua OUTPUT_DIR PACKAGE_DIR ROOT_PACKAGE -- MODULE_SOURCE...
--
-- Each module source is a C++ file whose {"name", function} entries register script
-- functions; the comment at the top of its header (the same name with .h) describes them.

local output_dir, package_dir, root_package = arg[1], arg[2], arg[3]
local module_sources = {}
for i = 5, #arg do
    module_sources[#module_sources + 1] = arg[i]
end

local function fail(message)
    io.stderr:write("script_api_reference: ", message, "\n")
    os.exit(1)
end

local function read_lines(path)
    local file, problem = io.open(path, "r")
    if not file then
        fail(problem)
    end
    local lines = {}
    for line in file:lines() do
        lines[#lines + 1] = line
    end
    file:close()
    return lines
end

local function write_file(path, text)
    local file, problem = io.open(path, "w")
    if not file then
        fail(problem)
    end
    file:write(text)
    file:close()
end

local function squeeze(text)
    return (text:gsub("%s+", " "):gsub("^ ", ""):gsub(" $", ""):gsub("%( ", "("):gsub(" %)", ")"))
end

-- The module's entries in registration order: classes (with base and declarations), free
-- functions and constants, each with the package file it came from.
local classes, functions, constants = {}, {}, {}

local function parse_package(name)
    local lines = read_lines(package_dir .. "/" .. name)
    local group = name:gsub("%.pkg$", "")
    local class, enum, pending, in_lua_block = nil, nil, nil, false
    for _, raw in ipairs(lines) do
        local line = raw:gsub("//.*$", "")
        if in_lua_block then
            in_lua_block = not line:match("^%$%]")
        elseif line:match("^%$%[") then
            in_lua_block = true
        elseif line:match("^%$[ip]file") then
            parse_package(line:match('"([^"]+)"'))
        elseif line:match("^%$") or line:match("^%s*$") then
            -- a directive for the generator only, or nothing
        elseif enum then
            for constant in line:gmatch("([%a_][%w_]*)%s*=?[^,}]*") do
                constants[#constants + 1] = {name = constant, value = enum, group = group}
            end
            if line:match("}") then
                enum = nil
            end
        elseif line:match("^%s*#define") then
            local constant, value = line:match("#define%s+([%a_][%w_]*)%s*(.*)$")
            constants[#constants + 1] = {name = constant, value = squeeze(value), group = group}
        elseif line:match("^%s*enum") then
            enum = "enum " .. (line:match("enum%s+([%w_]+)") or "")
            if line:match("}") then
                enum = nil
            end
        elseif not class and line:match("^%s*class%s") then
            local class_name = line:match("class%s+([%w_]+)")
            class = {name = class_name, base = line:match("public%s+([%w_]+)"), group = group,
                     declarations = {}}
            classes[#classes + 1] = class
            if line:match("}") then
                class = nil
            end
        elseif class and line:match("^%s*};") then
            class = nil
        elseif line:match("^%s*[{}]") then
            -- the class body's opening brace
        else
            pending = (pending and pending .. " " or "") .. line
            if pending:match(";%s*$") then
                local declaration = squeeze(pending:gsub(";%s*$", ""))
                pending = nil
                if class then
                    table.insert(class.declarations, declaration)
                else
                    functions[#functions + 1] = {declaration = declaration, group = group}
                end
            end
        end
    end
end

parse_package(root_package)

local function anchor(name)
    return name:lower():gsub("[^%w_]", "")
end

local engine = {"# The Engine2d module\n",
                "Every class, function and constant the `Engine2d` module registers, in "
                .. "registration order, read from the package files the bindings are "
                .. "generated from. Declarations are in the bindings' C++ form: in Lua, "
                .. "call static functions on the class (`SGSprite:create(\"a.png\")`) and "
                .. "member functions on an object (`sprite:setPosition(sgp(1, 2))`). A class "
                .. "without functions is registered for its place in the class tree; its "
                .. "functions are not bound yet.\n"}

engine[#engine + 1] = "\n## Classes\n"
for _, class in ipairs(classes) do
    engine[#engine + 1] = "\n### " .. class.name .. "\n\n"
    local facts = {"group `" .. class.group .. "`"}
    if class.base then
        facts[#facts + 1] = "base [" .. class.base .. "](#" .. anchor(class.base) .. ")"
    end
    engine[#engine + 1] = table.concat(facts, ", ") .. "\n"
    if #class.declarations == 0 then
        engine[#engine + 1] = "\nNo functions bound yet.\n"
    else
        engine[#engine + 1] = "\n"
        for _, declaration in ipairs(class.declarations) do
            engine[#engine + 1] = "- `" .. declaration .. "`\n"
        end
    end
end

engine[#engine + 1] = "\n## Functions\n\n"
for _, entry in ipairs(functions) do
    engine[#engine + 1] = "- `" .. entry.declaration .. "` (group `" .. entry.group .. "`)\n"
end

engine[#engine + 1] = "\n## Constants\n\n| name | value | group |\n|---|---|---|\n"
for _, constant in ipairs(constants) do
    engine[#engine + 1] = "| `" .. constant.name .. "` | `" .. constant.value .. "` | `"
                          .. constant.group .. "` |\n"
end

-- The game's modules: their registered names and their header's description.
local game = {"# The game's own modules\n",
              "The script functions the game shell registers at start-up, module by module "
              .. "in registration order, read from each module's registration table.\n"}
for _, source in ipairs(module_sources) do
    local names = {}
    for _, line in ipairs(read_lines(source)) do
        local name = line:match('^%s*{"([%a_][%w_]*)",')
        if name then
            names[#names + 1] = name
        end
    end
    local module = source:match("([^/]+)%.cpp$")
    game[#game + 1] = "\n## " .. module .. "\n\n"
    local header = io.open((source:gsub("%.cpp$", ".h")), "r")
    if header then
        local description = {}
        for line in header:lines() do
            local comment = line:match("^//%s?(.*)$")
            if comment then
                description[#description + 1] = comment
            elseif #description > 0 then
                break
            end
        end
        header:close()
        if #description > 0 then
            game[#game + 1] = table.concat(description, " ") .. "\n\n"
        end
    end
    for _, name in ipairs(names) do
        game[#game + 1] = "- `" .. name .. "`\n"
    end
end

local index = {"# Script API reference\n\n",
               "Generated at build time; the package files and registration tables are the "
               .. "source.\n\n",
               "- [The Engine2d module](Engine2d.md): " .. #classes .. " classes, "
               .. #functions .. " functions, " .. #constants .. " constants\n",
               "- [The game's own modules](game_modules.md)\n",
               "\n## Classes\n\n"}
for _, class in ipairs(classes) do
    index[#index + 1] = "- [" .. class.name .. "](Engine2d.md#" .. anchor(class.name) .. ")\n"
end

write_file(output_dir .. "/Engine2d.md", table.concat(engine))
write_file(output_dir .. "/game_modules.md", table.concat(game))
write_file(output_dir .. "/index.md", table.concat(index))
