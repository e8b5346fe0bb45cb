-- Runs what the documentation pages give a reader to run, so that a page cannot drift from the
-- program: the README, the guide to paks, the file formats' pages, the manual pages and the
-- script API reference.
--
--   luajit page_examples_test.lua SOURCE_DIR REFERENCE_DIR SAMPLE_RES WORK_DIR
--          game_client=PATH game_client_pak=PATH game_client_csb=PATH
--
-- 1. Shell commands: each "sh" block of a Markdown page and each example of a manual page's
--    EXAMPLES section runs, with the built tools first in PATH, in a fresh folder per page that
--    holds the files the format pages name and a small tree of game files (content/, update/,
--    loose/). A command must end with status 0. An untyped block (or a manual page's example
--    that runs nothing) is the output of the commands before it: each of its lines must be
--    printed, in order ("…" and "<word>" match any text; "stdout" and "stderr" blocks compare
--    one stream, and "```stderr whole" asks for those lines and no other). A digest the page
--    cuts short ("4f2c…", the manual's HEX) stands for the SHA-256 the commands printed last. A
--    block that shows a command's usage (its arguments in capitals) is compared with the tool's
--    --help. The build's own commands (make ...) are left out: `make test` runs this check.
-- 2. Lua: every "lua" block of these pages and of the reference runs in game_client, headless,
--    and every call form in their text names a function the program registers, with a number
--    of arguments one of its reference forms takes (page_examples_run.lua, in the program). A
--    Lua block followed by output blocks also runs alone for 60 frames, and each line of those
--    blocks must be printed, in order, as for commands.
--
-- A failure names the page and the line. Examples known to fail until work on their page lands
-- are listed in pending_examples.lua.

local here = arg[0]:match("^(.*)/[^/]*$") or "."
package.path = here .. "/?.lua;" .. package.path
local pages = require("page_examples")

local sourceDir, referenceDir, sampleRes, workDir = arg[1], arg[2], arg[3], arg[4]
local tools = {}
for i = 5, #arg do
    local name, path = arg[i]:match("^([%w_]+)=(.+)$")
    tools[name] = path
end
assert(sourceDir and referenceDir and sampleRes and workDir and tools.game_client
       and tools.game_client_pak and tools.game_client_csb,
       "usage: page_examples_test.lua SOURCE_DIR REFERENCE_DIR SAMPLE_RES WORK_DIR "
       .. "game_client=PATH game_client_pak=PATH game_client_csb=PATH")

local pending = pages.pendingList(dofile(here .. "/pending_examples.lua"))
local failures, pendingCount, ran = {}, 0, 0

local function quote(text)
    return "'" .. text:gsub("'", "'\\''") .. "'"
end

local function run(command)
    local ok, _, status = os.execute(command)
    -- LuaJIT answers the status itself, or true/false with the exit code.
    if type(ok) == "number" then
        return ok == 0, math.floor(ok / 256)
    end
    return ok == true, status or 1
end

local function readFile(path)
    local file = io.open(path, "rb")
    if not file then
        return nil
    end
    local text = file:read("*a")
    file:close()
    return text
end

local function writeFile(path, text)
    local file = assert(io.open(path, "wb"))
    file:write(text)
    file:close()
end

local function listFiles(folder, pattern)
    local names = {}
    local listing = io.popen("ls " .. quote(folder))
    for name in listing:lines() do
        if name:match(pattern) then
            names[#names + 1] = name
        end
    end
    listing:close()
    table.sort(names)
    return names
end

-- An example's result: a failure, unless the pending list covers it; a pending example that
-- passes is a failure too, so that its entry is taken off.
local function report(kind, page, line, text, problem)
    -- The table and SEE ALSO checks are no examples.
    ran = ran + ((kind == "table row" or kind == "see also") and 0 or 1)
    local entry = pending:find(kind, page, text)
    local where = page .. ":" .. line
    if entry and problem then
        pendingCount = pendingCount + 1
        print("pending (" .. entry.why .. "): " .. where .. ": " .. problem)
    elseif entry then
        failures[#failures + 1] = where .. ": passes now: take its entry off pending_examples.lua"
    elseif problem then
        failures[#failures + 1] = where .. ": " .. problem
    end
end

-- The files the format pages name ("```png-hex tiles.png"), written into a folder.
local namedFiles = {}
for _, name in ipairs(listFiles(sourceDir .. "/docs/formats", "%.md$")) do
    for _, block in ipairs(pages.fencedBlocks(readFile(sourceDir .. "/docs/formats/" .. name))) do
        if block.fileName then
            local isHex = block.info:match("%-hex$")
            namedFiles[block.fileName] = isHex and assert(pages.hexBytes(block.text),
                "docs/formats/" .. name .. ":" .. block.line .. ": not a hex dump") or block.text
        end
    end
end

local function writeNamedFiles(folder)
    for name, bytes in pairs(namedFiles) do
        writeFile(folder .. "/" .. name, bytes)
    end
end

-- ---------------------------------------------------------------------------------------------
-- 1. Shell commands

local commandNames = {"game_client_pak", "game_client_csb", "game_client", "sha256sum"}

-- The build's own commands: `make test` is what runs this check.
local function isBuildCommand(command)
    return command:match("^make%s") ~= nil
end

local function prepareFolder(folder)
    assert(run("rm -rf " .. quote(folder) .. " && mkdir -p " .. quote(folder .. "/bin")))
    for name, path in pairs(tools) do
        assert(run("ln -s " .. quote(path) .. " " .. quote(folder .. "/bin/" .. name)))
    end
    writeNamedFiles(folder)
    local tree = {
        ["content/text/greeting.txt"] = "hello\n", ["content/text/old.txt"] = "old\n",
        ["content/cfg/auto/table.txt"] = "table\n", ["update/text/greeting.txt"] = "hello again\n",
        ["loose/notes/readme.txt"] = "read me\n",
    }
    for path, text in pairs(tree) do
        assert(run("mkdir -p " .. quote(folder .. "/" .. path:match("^(.*)/"))))
        writeFile(folder .. "/" .. path, text)
    end
    assert(run("mkdir -p " .. quote(folder .. "/mygame")))
end

-- Lines of a command block, each command whole: a line ending in "\" or followed by an
-- indented line goes on; "# comments" are dropped.
local function commandsOf(text)
    local commands = {}
    for _, line in ipairs(pages.lines(text)) do
        local continues = #commands > 0 and (commands[#commands]:match("\\$")
                                             or line:match("^%s+%S"))
        line = line:gsub("%s+#.*$", ""):gsub("^%s+", ""):gsub("%s+$", "")
        if continues then
            commands[#commands] = commands[#commands]:gsub("\\$", "") .. " " .. line
        elseif line ~= "" then
            commands[#commands + 1] = line
        end
    end
    return commands
end

-- A usage line: an argument in capitals (FOLDER, OUT.pak, [--store PREFIX]...).
local function isUsage(command)
    return command:match("%f[%w][A-Z][A-Z_]+%f[^%w_]") ~= nil and not command:match("HEX$")
end

local function normalized(text)
    return (text:gsub("%s+", " "):gsub("^ ", ""):gsub(" $", ""))
end

local function checkUsage(folder, command)
    local tool = command:match("^(%S+)")
    local helpFile = folder .. "/help.out"
    if not tools[tool] then
        return "usage of " .. tool .. ", which is no built tool"
    end
    run(quote(tools[tool]) .. " --help > " .. quote(helpFile) .. " 2>&1")
    local help = normalized(readFile(helpFile) or "")
    if not help:find(normalized(command), 1, true) then
        return "`" .. command .. "` is not a usage line of `" .. tool .. " --help`"
    end
    return nil
end

local function runCommands(folder, block, state)
    local outputs = {stdout = {}, stderr = {}, both = {}}
    for _, command in ipairs(commandsOf(block.text)) do
        if isBuildCommand(command) then
            return nil, outputs, true
        end
        if isUsage(command) then
            local problem = checkUsage(folder, command)
            if problem then
                return problem, outputs
            end
        else
            command = command:gsub("%x*…", state.digest or "%0"):gsub(" HEX$", " "
                                                                        .. (state.digest or "HEX"))
            local script = "cd " .. quote(folder) .. " && PATH=" .. quote(folder .. "/bin")
                           .. ":$PATH; " .. command
            local ok, status = run("sh -c " .. quote(script) .. " > " .. quote(folder .. "/out")
                                   .. " 2> " .. quote(folder .. "/err"))
            local out, err = readFile(folder .. "/out") or "", readFile(folder .. "/err") or ""
            outputs.stdout[#outputs.stdout + 1] = out
            outputs.stderr[#outputs.stderr + 1] = err
            outputs.both[#outputs.both + 1] = out .. err
            state.digest = (out .. err):match(".*SHA%-256 (%x+)") or state.digest
            if not ok then
                local said = (err ~= "" and err or out):match("^[^\n]*")
                return "`" .. command .. "` ends with status " .. tostring(status) .. ": " .. said,
                       outputs
            end
        end
    end
    return nil, outputs
end

local kOutputStreams = {[""] = "both", output = "both", stdout = "stdout", stderr = "stderr"}

-- "" when the output block's lines are printed, else the problem.
local function compareOutput(block, outputs)
    local stream = kOutputStreams[block.info]
    local printed = table.concat(outputs[stream], "")
    local missing = pages.expect(block.text, printed, block.fileName == "whole")
    return missing and "no line `" .. missing .. "` is printed (" .. stream .. "): "
                       .. printed:gsub("%s+$", ""):sub(-2000)
end

local function checkCommands(page, blocks)
    local folder = workDir .. "/commands/" .. page:gsub("[^%w.]", "_")
    prepareFolder(folder)
    local state, last, previous = {}, nil, nil
    for _, block in ipairs(blocks) do
        if block.info == "sh" then
            local problem, outputs, skipped = runCommands(folder, block, state)
            if not skipped then
                report("sh", page, block.line, block.text, problem)
                last = outputs
            end
        elseif kOutputStreams[block.info] and previous and previous.info == "lua" then
            -- The output of a Lua example: compared when that example runs on its own.
            last = nil
        elseif kOutputStreams[block.info] then
            local problem = "shows output, but no command runs before it"
            if last then
                problem = compareOutput(block, last)
            end
            report("output", page, block.line, block.text, problem)
        end
        previous = block
    end
end

local markdownPages = {"README.md", "docs/pak_tool.md"}
for _, name in ipairs(listFiles(sourceDir .. "/docs/formats", "%.md$")) do
    markdownPages[#markdownPages + 1] = "docs/formats/" .. name
end
for _, page in ipairs(markdownPages) do
    checkCommands(page, pages.fencedBlocks(readFile(sourceDir .. "/" .. page)))
end
for _, name in ipairs(listFiles(sourceDir .. "/docs/man", "%.%d$")) do
    local page = "docs/man/" .. name
    checkCommands(page, pages.manExamples(readFile(sourceDir .. "/" .. page), commandNames))
end

-- A table of a page gives each name in a first cell once (one row per folder, key or command).
for _, page in ipairs(markdownPages) do
    local seen = {}
    for number, line in ipairs(pages.lines(readFile(sourceDir .. "/" .. page))) do
        local first = line:match("^|%s*([^|]-)%s*|")
        if not first then
            seen = {}
        elseif first:match("^`[^`]+`$") then
            report("table row", page, number, line,
                   seen[first] and "the table's row " .. seen[first] .. " has the same first cell "
                   .. first or nil)
            seen[first] = seen[first] or number
        end
    end
end

-- Each manual page's SEE ALSO names the others.
local manualPages = listFiles(sourceDir .. "/docs/man", "%.%d$")
for _, name in ipairs(manualPages) do
    local seeAlso, line = "", 0
    for number, text in ipairs(pages.lines(readFile(sourceDir .. "/docs/man/" .. name))) do
        if text:match("^%.SH") then
            line = text == ".SH SEE ALSO" and number or line
        elseif line > 0 and number > line then
            seeAlso = seeAlso .. text .. "\n"
        end
    end
    for _, other in ipairs(manualPages) do
        local title, section = other:match("^(.*)%.(%d)$")
        local reference = title .. " (" .. section .. ")"
        if other ~= name then
            report("see also", "docs/man/" .. name, line, other,
                   not seeAlso:find(".BR " .. reference, 1, true)
                   and "SEE ALSO does not name " .. title .. "(" .. section .. ")" or nil)
        end
    end
end

-- ---------------------------------------------------------------------------------------------
-- 2. Lua, in the program: a bundle whose main script runs the pages' examples. Its res/ holds
-- the sample bundle's pictures and sounds, the files the format pages name, and the picture
-- the README's first game asks for.

local bundle = workDir .. "/lua_bundle"
assert(run("rm -rf " .. quote(bundle) .. " " .. quote(bundle .. "_writable")
           .. " && mkdir -p " .. quote(bundle .. "/scripts") .. " " .. quote(bundle .. "/pages")))
assert(run("cp -R " .. quote(sampleRes) .. " " .. quote(bundle .. "/res")))
writeNamedFiles(bundle .. "/res")
writeFile(bundle .. "/res/ball.png", namedFiles["tiles.png"])
for _, file in ipairs({"page_examples_run.lua", "page_examples.lua", "pending_examples.lua"}) do
    writeFile(bundle .. "/scripts/" .. (file == "page_examples_run.lua" and "main.lua" or file),
              readFile(here .. "/" .. file))
end
writeFile(bundle .. "/scripts/reference_names.lua",
          readFile(referenceDir .. "/reference_names.lua"))

-- The pages, each copied under pages/ with the name failures give; the hand-written ones and
-- the reference's index have their call forms checked too, and a module page of the reference
-- those of its introduction, the text above its tables.
local manifest = {}
local function addPage(name, path, checkCalls)
    local copy = "pages/" .. name:gsub("[^%w.]", "_")
    writeFile(bundle .. "/" .. copy, assert(readFile(path), "cannot read " .. path))
    manifest[#manifest + 1] = {name = name, path = copy, checkCalls = checkCalls}
end
for _, page in ipairs(markdownPages) do
    addPage(page, sourceDir .. "/" .. page, true)
end
addPage("script_api/index.md", referenceDir .. "/index.md", true)
for name in readFile(referenceDir .. "/index.md"):gmatch("%]%(([^)#]+%.md)") do
    addPage("script_api/" .. name, referenceDir .. "/" .. name, "introduction")
end
local lines = {"return {"}
for _, page in ipairs(manifest) do
    lines[#lines + 1] = ("    {name = %q, path = %q, checkCalls = %q},"):format(
        page.name, page.path, tostring(page.checkCalls))
end
lines[#lines + 1] = "}"
writeFile(bundle .. "/scripts/page_list.lua", table.concat(lines, "\n") .. "\n")

-- game_client on the bundle, headless; its standard output and error go to the files given.
local function runProgram(folder, frames, outFile, errFile)
    return run("ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} " .. quote(tools.game_client)
               .. " --bundle " .. quote(folder) .. " --writable " .. quote(folder .. "_writable")
               .. " --headless --size 320x240 --frames " .. frames .. " > " .. quote(outFile)
               .. (errFile and " 2> " .. quote(errFile) or " 2>&1"))
end

local outputFile = workDir .. "/lua_run.out"
local ok = runProgram(bundle, 6, outputFile)
local output = readFile(outputFile) or ""
local verdict = false
for line in output:gmatch("[^\n]+") do
    local kind, text = line:match("page examples: (%u+) (.*)$")
    if kind == "FAIL" then
        failures[#failures + 1] = text
    elseif kind == "PENDING" then
        pendingCount = pendingCount + 1
        print("pending " .. text)
    elseif kind == "RAN" then
        ran = ran + tonumber(text:match("^%d+"))
        verdict = true
    end
end
if not ok or not verdict then
    failures[#failures + 1] = "game_client did not finish the Lua examples (" .. outputFile
                              .. "):\n" .. output:sub(-3000)
end

-- A Lua example followed by output blocks runs again on its own, for 60 frames, and what it
-- prints is compared with each, the log's "Engine2d: " and a print's "[seconds] " left out
-- unless the page shows them.
local function logText(output)
    local kept = {}
    for _, line in ipairs(pages.lines(output)) do
        kept[#kept + 1] = line:gsub("^Engine2d: ", ""):gsub("^%[[%d.]+%] ", "")
    end
    return table.concat(kept, "\n")
end

local function runLuaAlone(page, block, outputBlocks)
    local folder = workDir .. "/lua_alone"
    assert(run("rm -rf " .. quote(folder) .. " " .. quote(folder .. "_writable")
               .. " && mkdir -p " .. quote(folder .. "/scripts")))
    assert(run("ln -s " .. quote(bundle .. "/res") .. " " .. quote(folder .. "/res")))
    writeFile(folder .. "/scripts/main.lua", block.text)
    local ok, status = runProgram(folder, 60, folder .. ".out", folder .. ".err")
    local out, err = readFile(folder .. ".out") or "", readFile(folder .. ".err") or ""
    for _, output in ipairs(outputBlocks) do
        local outputs = {stdout = {out}, stderr = {err}, both = {out .. err}}
        if not output.text:match("Engine2d: ") then
            outputs = {stdout = {logText(out)}, stderr = {logText(err)},
                       both = {logText(out) .. "\n" .. logText(err)}}
        end
        local problem = compareOutput(output, outputs)
        if not ok then
            problem = "game_client ends with status " .. tostring(status) .. ": " .. err:sub(-2000)
        end
        report("output", page, output.line, output.text, problem)
    end
end

for _, page in ipairs(manifest) do
    local blocks = pages.fencedBlocks(readFile(bundle .. "/" .. page.path))
    for i, block in ipairs(blocks) do
        local outputs, after = {}, blocks[i + 1]
        while block.info == "lua" and after and kOutputStreams[after.info] do
            outputs[#outputs + 1] = after
            after = blocks[i + 1 + #outputs]
        end
        if #outputs > 0 then
            runLuaAlone(page.name, block, outputs)
        end
    end
end

for _, entry in ipairs(pending:unused({sh = true, output = true})) do
    failures[#failures + 1] = "pending_examples.lua: the entry for " .. entry.page .. " `"
                              .. entry.text .. "` matches no example: take it off"
end

if #failures > 0 then
    for _, failure in ipairs(failures) do
        print("page example: " .. failure)
    end
    print(#failures .. " examples of the pages fail")
    os.exit(1)
end
print("page examples: all " .. ran .. " examples run (" .. pendingCount .. " pending)")
