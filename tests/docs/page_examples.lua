-- Reads what the documentation pages give a reader to run: the fenced blocks of a Markdown page
-- (Lua, shell commands, their output, the files the other examples name), its inline code and
-- the example blocks of a manual page. Shared by the check that runs the Lua in the program
-- and the one that runs the commands against the built tools; plain Lua 5.1, no library.
--
--   local pages = require("page_examples")
--   pages.fencedBlocks(text)  -> {{info, fileName, line, text}}  (line: the first line inside)
--   pages.inlineCode(text)    -> {{text, line}}  (outside fenced blocks)
--   pages.manExamples(text)   -> {{info = "sh" or "output", line, text}}
--   pages.hexBytes(dump)      -> the bytes of a hex dump as a string, or nil
--   pages.expect(expected, output, isWhole) -> nil when every expected line is printed, in
--       order (isWhole: and nothing else); else the first line that is not

local pages = {}

local function lines(text)
    local result = {}
    for line in (text .. "\n"):gmatch("(.-)\r?\n") do
        result[#result + 1] = line
    end
    return result
end
pages.lines = lines

function pages.fencedBlocks(text)
    local blocks, open = {}, nil
    for number, line in ipairs(lines(text)) do
        if line:match("^```") then
            if open then
                open.text = table.concat(open.lines, "\n") .. (#open.lines > 0 and "\n" or "")
                open.lines = nil
                blocks[#blocks + 1] = open
                open = nil
            else
                local info, fileName = line:match("^```%s*(%S*)%s*(%S*)")
                open = {info = info, fileName = fileName ~= "" and fileName or nil,
                        line = number + 1, lines = {}}
            end
        elseif open then
            open.lines[#open.lines + 1] = line
        end
    end
    return blocks
end

-- Code spans of one or more backquotes, on one line, outside fenced blocks.
function pages.inlineCode(text)
    local spans, fenced = {}, false
    for number, line in ipairs(lines(text)) do
        if line:match("^```") then
            fenced = not fenced
        elseif not fenced then
            local position = 1
            while true do
                local start, stop, ticks = line:find("(`+)", position)
                if not start then
                    break
                end
                local close = line:find(ticks, stop + 1, true)
                if not close then
                    break
                end
                spans[#spans + 1] = {text = line:sub(stop + 1, close - 1):match("^%s*(.-)%s*$"),
                                     line = number}
                position = close + #ticks
            end
        end
    end
    return spans
end

-- A roff line as the reader sees it: escapes resolved, font requests dropped.
local function roffText(line)
    line = line:gsub("^%.[BI]R?%s+", ""):gsub("^%.[BI]%s*$", "")
    line = line:gsub("\\%-", "-"):gsub("\\f[BIRP]", ""):gsub("\\ ", " "):gsub("\\e", "\\")
    return line
end

-- The indented blocks (.RS to .RE) of the EXAMPLES section: a block whose first line starts
-- with one of the program's names runs commands, any other shows their output.
function pages.manExamples(text, commandNames)
    local blocks, section, open = {}, nil, nil
    for number, line in ipairs(lines(text)) do
        if line:match("^%.SH") then
            section = line:match("^%.SH%s+\"?([^\"]*)")
        elseif section == "EXAMPLES" then
            if line:match("^%.RS") then
                open = {line = number + 1, lines = {}}
            elseif line:match("^%.RE") and open then
                local first = open.lines[1] or ""
                open.info = "output"
                for _, name in ipairs(commandNames) do
                    if first:sub(1, #name + 1) == name .. " " then
                        open.info = "sh"
                    end
                end
                open.text = table.concat(open.lines, "\n") .. "\n"
                blocks[#blocks + 1] = open
                open = nil
            elseif open and line:match("^%.br") then
                open.lines[#open.lines + 1] = ""
            elseif open then
                -- A line that goes on a request's italic word joins the line before it.
                local joined = roffText(line)
                if line:match("^%.I") and #open.lines > 0 then
                    open.lines[#open.lines] = open.lines[#open.lines] .. " " .. joined
                else
                    open.lines[#open.lines + 1] = joined
                end
            end
        end
    end
    for _, block in ipairs(blocks) do
        local kept = {}
        for _, line in ipairs(lines(block.text)) do
            if line ~= "" then
                kept[#kept + 1] = line
            end
        end
        block.text = table.concat(kept, "\n") .. "\n"
    end
    return blocks
end

function pages.hexBytes(dump)
    local bytes = {}
    for line in (dump .. "\n"):gmatch("(.-)\n") do
        line = line:gsub("^[^:]*:", "")
        for word in line:gmatch("%S+") do
            if not word:match("^%x%x$") then
                return nil
            end
            bytes[#bytes + 1] = string.char(tonumber(word, 16))
        end
    end
    return #bytes > 0 and table.concat(bytes) or nil
end

-- An expected line as a pattern: "…" (with the digits before it: "4f2c…" is a digest cut
-- short) and "<word>" stand for any text.
local function linePattern(expected)
    local pattern = expected:gsub("^%s+", ""):gsub("%s+$", "")
    pattern = pattern:gsub("%x*…", "\1"):gsub("<[^>]+>", "\1")
    pattern = pattern:gsub("[%^%$%(%)%%%.%[%]%*%+%-%?]", "%%%0"):gsub("\1", ".-")
    return "^%s*" .. pattern .. "%s*$"
end

function pages.expect(expected, output, isWhole)
    local printed = {}
    for _, line in ipairs(lines(output)) do
        if line:match("%S") then
            printed[#printed + 1] = line
        end
    end
    local at = 1
    for _, line in ipairs(lines(expected)) do
        if line:match("%S") then
            local pattern = linePattern(line)
            while not isWhole and at <= #printed and not printed[at]:match(pattern) do
                at = at + 1
            end
            if at > #printed or not printed[at]:match(pattern) then
                return line
            end
            at = at + 1
        end
    end
    if isWhole and at <= #printed then
        return "(nothing more)"
    end
    return nil
end

-- The list of pending examples (pending_examples.lua), with a note of the entries used.
--   local pending = pages.pendingList(entries)
--   pending:find(kind, page, text) -> the entry that covers the example, or nil
--   pending:unused(kinds)          -> the entries of those kinds no example matched
function pages.pendingList(entries)
    local list = {entries = entries, used = {}}
    function list:find(kind, page, text)
        for _, entry in ipairs(self.entries) do
            if entry.kind == kind and entry.page == page and text:find(entry.text, 1, true) then
                self.used[entry] = true
                return entry
            end
        end
        return nil
    end
    function list:unused(kinds)
        local unused = {}
        for _, entry in ipairs(self.entries) do
            if kinds[entry.kind] and not self.used[entry] then
                unused[#unused + 1] = entry
            end
        end
        return unused
    end
    return list
end

return pages
