-- Small helpers the reference generator's files share: reading and writing files, trimming
-- text, failing with a clear message.
local util = {}

function util.fail(message)
    io.stderr:write("script_api_reference: ", message, "\n")
    os.exit(1)
end

function util.readFile(path)
    local file, problem = io.open(path, "r")
    if not file then
        util.fail(problem)
    end
    local text = file:read("*a")
    file:close()
    return text
end

function util.writeFile(path, text)
    local file, problem = io.open(path, "w")
    if not file then
        util.fail(problem)
    end
    file:write(text)
    file:close()
end

function util.trim(text)
    return (text:gsub("^%s+", ""):gsub("%s+$", ""))
end

-- One line, single spaces, no space inside parentheses.
function util.squeeze(text)
    return (util.trim(text:gsub("%s+", " ")):gsub("%( ", "("):gsub(" %)", ")"))
end

-- Keys of a table in sorted order.
function util.sortedKeys(map)
    local keys = {}
    for key in pairs(map) do
        keys[#keys + 1] = key
    end
    table.sort(keys)
    return keys
end

return util
