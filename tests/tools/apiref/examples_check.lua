-- The main script of the reference examples' bundle: runs every Lua example of the script
-- reference in the running program, one after another, each in its own protected call. The
-- pages are in the bundle's "reference/" folder; the index names them. An example that does
-- not compile, raises while it runs, or whose script functions raise in the frames after, is
-- listed with its page and line, and the script fails.

local function readPage(name)
    local text = CQHelperFunc:getFileData("reference/" .. name)
    if text == nil then
        error("reference examples: cannot read reference/" .. name)
    end
    return text
end

-- Each fenced block whose info string is "lua": its code and the line it starts on.
local function luaBlocks(text)
    local blocks, lineNumber, current = {}, 0, nil
    for line in (text .. "\n"):gmatch("(.-)\n") do
        lineNumber = lineNumber + 1
        if current then
            if line:match("^```%s*$") then
                blocks[#blocks + 1] = current
                current = nil
            else
                current.lines[#current.lines + 1] = line
            end
        elseif line:match("^```lua%s*$") then
            current = {line = lineNumber + 1, lines = {}}
        end
    end
    return blocks
end

local pages = {"index.md"}
for name in readPage("index.md"):gmatch("%]%(([^)#]+%.md)") do
    pages[#pages + 1] = name
end

local problems, ran = {}, 0

-- Errors of the examples' listeners and scheduled functions in the frames that follow.
function __G__TRACKBACK__(message)
    problems[#problems + 1] = "a script function of an example raises: " .. tostring(message)
end
for _, page in ipairs(pages) do
    for _, block in ipairs(luaBlocks(readPage(page))) do
        local where = page .. ":" .. block.line
        local chunk, compileError = loadstring(table.concat(block.lines, "\n"), "=" .. where)
        if chunk == nil then
            problems[#problems + 1] = "does not compile: " .. compileError
        else
            local ok, runError = pcall(chunk)
            if not ok then
                problems[#problems + 1] = "raises: " .. tostring(runError)
            end
            ran = ran + 1
        end
    end
end

local function finish()
    if #problems > 0 then
        for _, problem in ipairs(problems) do
            print("reference examples: " .. problem)
        end
        error(#problems .. " examples of the script reference fail")
    end
    print("reference examples: all " .. ran .. " examples run")
end

-- The verdict comes after three frames, once the examples' scenes, actions and listeners ran.
local scheduler = SGDirector:sharedDirector():getScheduler()
local frames, entry = 0, nil
entry = scheduler:scheduleScriptFunc(function()
    frames = frames + 1
    if frames == 3 then
        scheduler:unscheduleScriptEntry(entry)
        finish()
    end
end, 0, false)
