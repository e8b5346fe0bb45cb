-- Every row of the script API reference has a description: each class, table, function,
-- field, constant and value, and each module loaded with require. Names the rows that lack
-- one, per module page. Every module page has a summary and lists a name the module registers.
--   luajit description_check.lua REFERENCE_NAMES_LUA
local names = dofile(arg[1])

local emptyPages = {}
for _, module in ipairs(names.modules) do
    if not module.summarized or module.names == 0 then
        emptyPages[#emptyPages + 1] = module.name .. (module.summarized and "" or ": no summary")
                                      .. (module.names > 0 and "" or ": no name")
    end
end
if #emptyPages > 0 then
    print("description check: module pages without summary or names: "
          .. table.concat(emptyPages, "; "))
    os.exit(1)
end

local missing, perModule = {}, {}
for _, space in ipairs({names.globals, names.preloads}) do
    for name, entry in pairs(space) do
        if not entry.described then
            missing[#missing + 1] = entry.module .. ": " .. name
            perModule[entry.module] = (perModule[entry.module] or 0) + 1
        end
    end
end
if #missing == 0 then
    print("description check: every row of the reference has a description")
    return
end
table.sort(missing)
local counts = {}
for module, count in pairs(perModule) do
    counts[#counts + 1] = module .. " " .. count
end
table.sort(counts)
print(("description check: %d rows without description (%s); the first of them:")
      :format(#missing, table.concat(counts, ", ")))
for i = 1, math.min(#missing, 40) do
    print("  " .. missing[i])
end
os.exit(1)
