-- The script-call sweep: the main script of a bundle that game_client runs headless. It walks
-- every function a script can reach (the global table and the tables below it, the metatables
-- of tables, so every class with its methods, events, ".collector", ".call" and its ".get" and
-- ".set" field accessors, and the registry with the classes only it holds and the sqlite3
-- handle tables) and calls each under pcall with values no script should pass: as self and as
-- each argument, with dead and foreign values, and with a node freed in an earlier frame as
-- self. Each call is written to the log and flushed before it runs, so a crash names its call.
-- What the calls return that lives on another object is kept past that owner's end and used in
-- a later frame (see kKeptShapes). The last line printed is "sweep: <functions> functions,
-- <calls> calls".
--
-- Settings from the environment:
--   SWEEP_BATTERY  "quick" (no argument, nil, a wrong number, a wrong table, a foreign userdata,
--                  a dead value) or "full" (those and every value of fullBattery)
--   SWEEP_SHARD, SWEEP_SHARDS  this run takes the functions whose number modulo SWEEP_SHARDS
--                  is SWEEP_SHARD (0 and 1 by default)
--   SWEEP_FIRST    the number of the first function to sweep (after a crash, the next one);
--                  past the last, the pass is skipped
--   SWEEP_DEADLINE a time (os.time()) at which the sweep ends, in the pass or after it (0,
--                  the default: the pass runs to its end and nothing follows); until then,
--                  after the pass, calls of the shard's functions with full-battery values in
--                  random positions go on; "random <seed>" in the log starts them
--   SWEEP_SEED     the seed of those random calls (1 by default)
--   SWEEP_ORDER    a seed that shuffles the order of the functions, so that a sweep cut short by
--                  its time reaches other functions run after run (0, the default: the walk's
--                  order)
--   SWEEP_LOG      the log of calls ("sweep.log")

-- Everything the sweep uses is kept here before any swept call can change the globals.
local G = _G
local pcall, pairs, ipairs, type, tostring, tonumber, unpack, next =
    pcall, pairs, ipairs, type, tostring, tonumber, unpack, next
local rawget, getmetatable, setmetatable = rawget, debug.getmetatable, debug.setmetatable
local getregistry, getinfo, sethook, setfenv = debug.getregistry, debug.getinfo, debug.sethook,
    setfenv
local format, match, rep, sub = string.format, string.match, string.rep, string.sub
local sort, concat = table.sort, table.concat
local clock, time, getenv, ioopen = os.clock, os.time, os.getenv, io.open
local random, randomseed = math.random, math.randomseed
local collectgarbage = collectgarbage
local cocreate = coroutine.create
local isnull, toluaType = tolua.isnull, tolua.type
local stringMetatable = getmetatable("")
local SGDirector, SGScene, SGNode, SGSprite, SGPoint, SGInteger, SGString, sqlite3 =
    SGDirector, SGScene, SGNode, SGSprite, SGPoint, SGInteger, SGString, require("lsqlite3")
local director = SGDirector:sharedDirector()

local kBattery = getenv("SWEEP_BATTERY") or "quick"
local kShard = tonumber(getenv("SWEEP_SHARD") or "0")
local kShards = tonumber(getenv("SWEEP_SHARDS") or "1")
local kFirst = tonumber(getenv("SWEEP_FIRST") or "1")
local kLogPath = getenv("SWEEP_LOG") or "sweep.log"
local kDeadline = tonumber(getenv("SWEEP_DEADLINE") or "0")
local kSeed = tonumber(getenv("SWEEP_SEED") or "1")
local kOrder = tonumber(getenv("SWEEP_ORDER") or "0")
-- Arguments learnt and swept per function, self included.
local kPositions = 5
-- Frame time given to the sweep before the frame draws what the calls left in the scene.
local kSliceSeconds = 0.05

-- Functions the sweep never calls, wherever it meets them, and why.
local socket = require("socket")
local kNeverCalled = {
    [socket.select] = "waits for sockets to be ready without a time limit when given none",
    [socket.sleep] = "waits for as long as it is told",
    [os.exit] = "ends the program",
    [SGDirector.endToLua] = "ends the program at the next frame",
    [SGDirector.popScene] = "ends the program at the next frame when it pops the last scene",
    [SGDirector.popToSceneStackLevel] = "ends the program at the next frame at level 0",
}
-- Whole tables the sweep never calls into, wherever it meets them, and why.
local hasFfi, ffi = pcall(require, "ffi")
local kNeverCalledTables = {
    [hasFfi and ffi or {}] = "ffi: reads and writes raw memory by design",
}

-- Pending: what still crashes while its mend is under way elsewhere, with the family of the
-- fault. These lists are to be emptied, never grown to make the sweep pass.
-- Functions not called, by a Lua pattern matched against the whole name.
local kPendingFunctions = {
}
-- Battery values not passed at all, by label.
local kPendingValues = {
}

-- What a call returned that points into another object, its owner, which the sweep keeps, lets
-- its owner end (by the end of the frame or by deleting it) and uses in the next frame. Each
-- shape is on or off; those off are listed with the reason in kKeptShapesPending.
--   arrays            arrays and dictionaries returned by an engine object's function: the
--                     frame's end frees the owner, every other array retained by the sweep so
--                     that it outlives its owner, its first element's getters called too
--   takenElements     the first element of such an array or dictionary, retained by the sweep,
--                     which then empties the container while its owner lives (as a script
--                     may try behind the owner's back); the element's getters are called once
--                     the owner is gone
--   valueViews        field views of a value (rect.origin), the value no longer named and
--                     collected
--   deletedValueViews field views of a value (rect.origin) whose value the sweep collects
--                     at once (its __gc, as a script's delete)
--   objectViews       field views of an engine object (info.m_tOffset), the object collected
--                     at once when Lua owns it, else freed by the frame's end
local kKeptShapes = {
    arrays = true,
    takenElements = true,
    valueViews = true,
    deletedValueViews = true,
    objectViews = true,
}
local kKeptShapesPending = {}
-- Values kept per frame at most, and the classes of the kept arrays.
local kMaxKeptPerFrame = 200
local kArrayClasses = {
    ["SGArray"] = "array", ["const SGArray"] = "array",
    ["SGDictionary"] = "dictionary", ["const SGDictionary"] = "dictionary",
}

local log = assert(ioopen(kLogPath, "w"))
local function logLine(text)
    log:write(text, "\n")
    log:flush()
end

-- The walk --------------------------------------------------------------------------------

-- The sweep's own functions (its frame handler among the stored handlers) are not swept.
local ownSource = getinfo(1, "S").source
local function isOwn(fn)
    local info = getinfo(fn, "S")
    return info ~= nil and info.source == ownSource
end

local function keyText(key)
    local kind = type(key)
    if kind == "string" then
        return key
    end
    return "[" .. tostring(key) .. "]"
end

-- Keys in one order run after run: by kind, then by text (numbers by value).
local function sortedKeys(t)
    local keys = {}
    for key in next, t do
        local kind = type(key)
        if kind == "string" or kind == "number" or kind == "boolean" then
            keys[#keys + 1] = key
        end
    end
    sort(keys, function(a, b)
        local ka, kb = type(a), type(b)
        if ka ~= kb then
            return ka < kb
        end
        if ka == "boolean" then
            return (a and 1 or 0) < (b and 1 or 0)
        end
        return a < b
    end)
    return keys
end

local registry = getregistry()

-- The class a metatable belongs to: the name the registry gives it.
local function classOfMetatable(mt)
    local name = rawget(registry, mt)
    return type(name) == "string" and name or nil
end

-- Every function, each once under the first name the walk finds it by, in walk order, with the
-- class whose methods it is among.
local function collectFunctions()
    -- The preloaded modules are reached through require: load them all first.
    for _, name in ipairs(sortedKeys(package.preload)) do
        pcall(require, name)
    end
    local seenTables, seenFunctions, found = {}, {}, {}
    local listed = {}
    local function walk(t, prefix, owner)
        if seenTables[t] then
            return
        end
        seenTables[t] = true
        if kNeverCalledTables[t] then
            listed[#listed + 1] = prefix .. "*: " .. kNeverCalledTables[t]
            return
        end
        local mt = getmetatable(t)
        local class = type(mt) == "table" and classOfMetatable(mt) or nil
        owner = classOfMetatable(t) or owner
        for _, key in ipairs(sortedKeys(t)) do
            local value = rawget(t, key)
            local name = prefix .. keyText(key)
            if type(value) == "function" and not seenFunctions[value] and not isOwn(value) then
                seenFunctions[value] = true
                found[#found + 1] = {name = name, fn = value, owner = owner}
            elseif type(value) == "table" then
                walk(value, name .. ".", owner)
            end
        end
        if type(mt) == "table" then
            walk(mt, class and class .. "." or prefix .. "(metatable).", class or owner)
        end
    end
    walk(G, "", nil)
    walk(registry, "registry.", nil)
    return found, listed
end

-- The values ------------------------------------------------------------------------------

local frame = 0
local scene
local previousNode, freedNode
local database = sqlite3.open_memory()
local instances = {}

local function deadPoint()
    local point = SGPoint:new_local(1, 2)
    getmetatable(point).__gc(point)
    return point
end

-- A live object of the class for the calls with a right self: made by the class's create,
-- new_local or shared accessor, once per frame.
local kMakers = {"create", "new_local", "sharedDirector", "getInstance"}
local function instanceOf(className)
    local cached = instances[className]
    -- A swept call may have collected or deleted the object made before.
    if cached == false or (cached ~= nil and not isnull(cached)) then
        return cached or nil
    end
    instances[className] = false
    local mt = registry[className]
    if type(mt) ~= "table" then
        return nil
    end
    local makers = {}
    for _, maker in ipairs(kMakers) do
        makers[#makers + 1] = maker
    end
    for _, key in ipairs(sortedKeys(mt)) do
        if type(key) == "string" and sub(key, 1, 6) == "shared" then
            makers[#makers + 1] = key
        end
    end
    for _, maker in ipairs(makers) do
        local fn = rawget(mt, maker)
        if type(fn) == "function" then
            logLine(format("make %s:%s()", className, maker))
            local ok, made = pcall(fn, mt)
            if ok and type(made) == "userdata" then
                instances[className] = made
                return made
            end
        end
    end
    return nil
end

local function withoutPending(values)
    local kept = {}
    for _, value in ipairs(values) do
        if kPendingValues[value[1]] == nil then
            kept[#kept + 1] = value
        end
    end
    return kept
end

local function quickBattery()
    return withoutPending({
        {"nil", nil},
        {"-1", -1},
        {"{1,2,3}", {1, 2, 3}},
        {"sqlite-db", database},
        {"dead-SGPoint", deadPoint()},
    })
end

local kMebibyte = rep("x", 1024 * 1024)

local function fullBattery(classTable)
    local node = SGNode:create()
    scene:addChild(node)
    local sprite = SGSprite:create()
    scene:addChild(sprite)
    local values = quickBattery()
    local more = {
        {"true", true}, {"false", false}, {"0", 0}, {"2^31", 2 ^ 31}, {"-2^31-1", -2 ^ 31 - 1},
        {"2^53", 2 ^ 53}, {"2^64", 2 ^ 64}, {"1e308", 1e308}, {"-1e308", -1e308},
        {"inf", 1 / 0}, {"-inf", -1 / 0}, {"nan", 0 / 0}, {"0.5", 0.5}, {"''", ""},
        {"'-1'", "-1"}, {"1MiB", kMebibyte}, {"{}", {}},
        {"{fields}", {x = 1, y = 2, width = 3, height = 4, name = "a", tag = 5}},
        {"function", function() end}, {"coroutine", cocreate(function() end)},
        {"live-SGNode", node}, {"SGSprite", sprite}, {"SGPoint", SGPoint:new_local(1, 2)},
        -- Outside the classes, a class the sweep never uses itself: a function such as
        -- package.seeall changes the table it is given.
        {"class-table", classTable or HSV},
    }
    for _, value in ipairs(withoutPending(more)) do
        values[#values + 1] = value
    end
    return values
end

-- The value a learnt argument type takes, for sweeping the positions after it.
local function valueOfType(typeName)
    typeName = match(typeName, "^const (.*)$") or typeName
    if typeName == "number" then
        return 1
    elseif typeName == "string" then
        return "a"
    elseif typeName == "boolean" then
        return true
    elseif typeName == "table" then
        return {}
    elseif typeName == "function" or typeName == "LUA_FUNCTION" or typeName == "[not function]" then
        return function() end
    end
    return instanceOf(typeName)
end

-- The position and type an argument error names, nil for any other error.
local function expectedArgument(message)
    if type(message) ~= "string" then
        return nil
    end
    local index, expected = match(message, "argument #(%d+) is '[^']*'; '([^']*)' expected")
    if index == nil then
        index, expected = match(message, "bad argument #(%d+) to '[^']*' %(([%w_ ]+) expected")
    end
    if index == nil then
        return nil
    end
    return tonumber(index), expected
end

-- The calls -------------------------------------------------------------------------------

local calls = 0
local isSceneReplaced = false
local kept, keptNow = {}, {}
-- Views of values alternate between the two shapes, arrays between kept alive and not.
local valueViewCount, arrayCount = 0, 0

local function isEngineObject(value)
    local ok, retain = pcall(function() return value.retain end)
    return ok and retain ~= nil
end

-- The first element of the array or dictionary, retained, after the sweep has tried to take
-- every element out of the container; nil when it has none.
local function takeElements(container)
    local isArray = kArrayClasses[toluaType(container)] == "array"
    local ok, element = pcall(function()
        local first = isArray and container:objectAtIndex(0) or container:randomObject()
        first:retain()
        return first
    end)
    if isArray then
        pcall(function() container:removeObjectAtIndex(0) end)
    end
    pcall(function() container:removeAllObjects() end)
    return ok and element or nil
end

-- Keeps what the call returned that lives on another object, with the shape it takes.
local function keepResult(name, args, count, result)
    if type(result) ~= "userdata" or #keptNow >= kMaxKeptPerFrame or isnull(result) then
        return
    end
    local owner = count > 0 and args[1] or nil
    local shape
    if kArrayClasses[toluaType(result)] then
        shape = "arrays"
    elseif match(name, "%.%.get%.") and type(owner) == "userdata" and not isnull(owner) then
        if isEngineObject(owner) then
            shape = "objectViews"
        else
            valueViewCount = valueViewCount + 1
            shape = valueViewCount % 2 == 0 and "deletedValueViews" or "valueViews"
        end
    end
    if shape ~= nil and kKeptShapes[shape] then
        local isRetained = false
        if shape == "arrays" then
            arrayCount = arrayCount + 1
            isRetained = arrayCount % 2 == 0 and pcall(function() result:retain() end)
        end
        keptNow[#keptNow + 1] = {name = name, value = result, shape = shape,
                                 owner = shape ~= "valueViews" and owner or nil,
                                 isRetained = isRetained}
    end
    local element = shape == "arrays" and kKeptShapes.takenElements and takeElements(result)
    if element then
        keptNow[#keptNow + 1] = {name = name, value = element, shape = "takenElements",
                                 owner = owner, isRetained = true}
    end
end

-- Undoes what a call with a right self may change that the sweep itself needs: the thread's
-- globals, the string metatable, the hook and a running, unpaused director.
local function restoreWorld()
    setfenv(0, G)
    if getmetatable("") ~= stringMetatable then
        setmetatable("", stringMetatable)
    end
    for _, value in ipairs({0, true, function() end}) do
        if getmetatable(value) ~= nil then
            setmetatable(value, nil)
        end
    end
    sethook()
    if director:isPaused() then
        director:resume()
    end
    director:startAnimation()
    director:setAnimationInterval(1 / 60)
    if not isSceneReplaced and director:getRunningScene() ~= scene then
        -- Takes effect at the next frame.
        director:replaceScene(scene)
        isSceneReplaced = true
    end
end

local function call(name, fn, labels, args, count)
    calls = calls + 1
    logLine(format("call %s(%s)", name, concat(labels, ", ", 1, count)))
    local result = {pcall(fn, unpack(args, 1, count))}
    restoreWorld()
    if result[1] then
        keepResult(name, args, count, result[2])
    end
    return result[1], result[2]
end

-- Sweeps one function: each battery value as self and in each position after a prefix of
-- right values learnt from the argument errors; with a class, after its class table and after
-- a live object of it too.
local function sweepFunction(entry, battery)
    local name, fn = entry.name, entry.fn
    call(name, fn, {}, {}, 0)
    for _, value in ipairs(battery) do
        call(name, fn, {value[1]}, {value[2]}, 1)
    end
    call(name, fn, {"freed-SGNode"}, {freedNode}, 1)
    local prefixes = {{labels = {}, args = {}}}
    if entry.owner then
        local classTable = registry[entry.owner]
        prefixes[#prefixes + 1] = {labels = {"class " .. entry.owner}, args = {classTable}}
        local self = instanceOf(entry.owner)
        if self then
            prefixes[#prefixes + 1] = {labels = {"live " .. entry.owner}, args = {self}}
        end
    end
    entry.prefixes = prefixes
    for _, prefix in ipairs(prefixes) do
        local labels, args = prefix.labels, prefix.args
        local count = #labels
        while count < kPositions do
            if count > 0 then
                for _, value in ipairs(battery) do
                    labels[count + 1], args[count + 1] = value[1], value[2]
                    call(name, fn, labels, args, count + 1)
                end
            end
            local ok, message = call(name, fn, labels, args, count)
            local index, expected = expectedArgument(message)
            if ok or index ~= count + 1 then
                break
            end
            local value = valueOfType(expected)
            if value == nil then
                break
            end
            labels[count + 1], args[count + 1] = expected, value
            count = count + 1
        end
    end
end

-- Calls one function of the shard after one of its learnt prefixes, each position given a
-- random full-battery value or left as learnt, one more position than learnt.
local function callAtRandom(shardFunctions, battery)
    local entry = shardFunctions[random(#shardFunctions)]
    if entry.prefixes == nil then
        -- Swept in an earlier run: its arguments are learnt again, without the battery.
        sweepFunction(entry, {})
    end
    local prefix = entry.prefixes[random(#entry.prefixes)]
    local labels, args = {}, {}
    local count = #prefix.labels + 1
    for position = 1, count do
        if position > #prefix.labels or random(2) == 1 then
            local value = battery[random(#battery)]
            labels[position], args[position] = value[1], value[2]
        else
            labels[position], args[position] = prefix.labels[position], prefix.args[position]
        end
    end
    call(entry.name, entry.fn, labels, args, count)
end

-- The frames ------------------------------------------------------------------------------

local function reasonNotCalled(name, fn)
    if kNeverCalled[fn] then
        return kNeverCalled[fn]
    end
    for pattern, family in pairs(kPendingFunctions) do
        if match(name, "^" .. pattern .. "$") then
            return "pending, " .. family
        end
    end
    return nil
end

local functions, listed = collectFunctions()
if kOrder ~= 0 then
    randomseed(kOrder)
    for index = #functions, 2, -1 do
        local other = random(index)
        functions[index], functions[other] = functions[other], functions[index]
    end
end
for label, family in pairs(kPendingValues) do
    listed[#listed + 1] = "value " .. label .. ": pending, " .. family
end
for shape, family in pairs(kKeptShapesPending) do
    if not kKeptShapes[shape] then
        listed[#listed + 1] = "kept " .. shape .. ": pending, " .. family
    end
end
local swept, nextIndex = 0, kFirst
-- The shard's functions, for the random calls after the pass.
local shardFunctions = {}
for index, entry in ipairs(functions) do
    if (index - 1) % kShards == kShard then
        local reason = reasonNotCalled(entry.name, entry.fn)
        if reason then
            listed[#listed + 1] = entry.name .. ": " .. reason
        else
            entry.index = index
            shardFunctions[#shardFunctions + 1] = entry
        end
    end
end

-- The uses of a kept value: reads, and changes an engine array must refuse or take.
local function arrayUses(array)
    return {
        {"count", function() return array:count() end},
        {"objectAtIndex(0)", function() return toluaType(array:objectAtIndex(0)) end},
        {"lastObject", function() return toluaType(array:lastObject()) end},
        {"addObject(SGInteger)", function() array:addObject(SGInteger:create(1)) end},
        {"insertObject(SGString, 0)", function() array:insertObject(SGString:create("a"), 0) end},
        {"replaceObjectAtIndex(0, SGInteger)",
         function() array:replaceObjectAtIndex(0, SGInteger:create(1)) end},
    }
end

local function dictionaryUses(dictionary)
    return {
        {"count", function() return dictionary:count() end},
        {"allKeys", function() return dictionary:allKeys() end},
        {"randomObject", function() return toluaType(dictionary:randomObject()) end},
        {"setObject(SGInteger, 'a')", function() dictionary:setObject(SGInteger:create(1), "a") end},
        {"setObject(SGInteger, 1)", function() dictionary:setObject(SGInteger:create(1), 1) end},
    }
end

-- The getters of the object, called with it alone, each named after the prefix.
local function getterUses(object, prefix)
    local uses = {}
    if type(object) ~= "userdata" then
        return uses
    end
    local class = toluaType(object)
    local mt = registry[class]
    for _, key in ipairs(type(mt) == "table" and sortedKeys(mt) or {}) do
        local fn = rawget(mt, key)
        if type(fn) == "function" and type(key) == "string" and match(key, "^get") and
            reasonNotCalled(class .. "." .. key, fn) == nil then
            uses[#uses + 1] = {prefix .. key, function() return fn(object) end}
        end
    end
    return uses
end

-- The getters of the array's first element.
local function elementUses(array)
    local ok, element = pcall(function() return array:objectAtIndex(0) end)
    return getterUses(ok and element or nil, "objectAtIndex(0):")
end

-- Every field of the view read, then written with what it read.
local function viewUses(view)
    local uses = {{"tostring", function() return tostring(view) end}}
    local mt = getmetatable(view)
    local getters = type(mt) == "table" and rawget(mt, ".get")
    for _, key in ipairs(type(getters) == "table" and sortedKeys(getters) or {}) do
        uses[#uses + 1] = {"." .. keyText(key), function() view[key] = view[key] end}
    end
    return uses
end

-- Uses the values kept in the frame before, their owners now ended, and lets them go.
local function useKept()
    for _, entry in ipairs(kept) do
        local value = entry.value
        local uses
        if isnull(value) then
            uses = {{"count", function() return value:count() end}}
        elseif entry.shape == "takenElements" then
            uses = getterUses(value, "taken element:")
        elseif entry.shape == "arrays" then
            local kind = kArrayClasses[toluaType(value)]
            uses = kind == "array" and arrayUses(value) or dictionaryUses(value)
            if kind == "array" then
                for _, use in ipairs(elementUses(value)) do
                    uses[#uses + 1] = use
                end
            end
        else
            uses = viewUses(value)
        end
        for _, use in ipairs(uses) do
            logLine(format("kept %s %s: %s", entry.shape, entry.name, use[1]))
            pcall(use[2])
        end
        if entry.isRetained and not isnull(value) then
            pcall(function() value:release() end)
        end
    end
    kept = {}
end

-- Ends the owners the kept values point into that the frame's end does not: those Lua owns
-- are collected at once.
local function endKeptOwners()
    for _, entry in ipairs(keptNow) do
        local owner = entry.owner
        local mt = owner ~= nil and getmetatable(owner)
        if type(mt) == "table" and type(rawget(mt, "__gc")) == "function" and
            not isnull(owner) then
            logLine(format("collect the owner of %s", entry.name))
            pcall(rawget(mt, "__gc"), owner)
        end
        entry.owner = nil
    end
    kept, keptNow = keptNow, {}
    collectgarbage()
end

local function startFrame()
    frame = frame + 1
    instances = {}
    isSceneReplaced = false
    freedNode = previousNode
    -- Held by nothing but this variable, the node is freed when this frame ends.
    previousNode = SGNode:create()
    scene:removeAllChildren()
    useKept()
end

local function finish()
    logLine("done")
    log:close()
    print(format("sweep: %d functions, %d calls", swept, calls))
    for _, line in ipairs(listed) do
        print("sweep: not called: " .. line)
    end
    director:endToLua()
end

local isDone, isRandomPhase = false, false
local function isPastDeadline()
    return kDeadline > 0 and time() >= kDeadline
end
local function sweepSlice()
    startFrame()
    local started = clock()
    while nextIndex <= #functions and clock() - started < kSliceSeconds and
        not isPastDeadline() do
        local entry = functions[nextIndex]
        if entry.index ~= nil then
            local battery
            if kBattery == "full" then
                battery = fullBattery(entry.owner and registry[entry.owner])
            else
                battery = quickBattery()
            end
            logLine(format("function %d %s", nextIndex, entry.name))
            sweepFunction(entry, battery)
            swept = swept + 1
        end
        nextIndex = nextIndex + 1
    end
    if isPastDeadline() then
        isDone = true
        if nextIndex <= #functions then
            print(format("sweep: the time was up at function %d of %d", nextIndex, #functions))
        end
        finish()
        return
    end
    if nextIndex > #functions and not isRandomPhase then
        isRandomPhase = true
        logLine(format("random %d", kSeed))
        randomseed(kSeed)
    end
    if isRandomPhase then
        local battery = fullBattery(nil)
        while #shardFunctions > 0 and time() < kDeadline and clock() - started < kSliceSeconds do
            callAtRandom(shardFunctions, battery)
        end
        if #shardFunctions == 0 or not (time() < kDeadline) then
            isDone = true
            finish()
        end
    end
end

-- A fault of the sweep itself ends the program at once, naming it, rather than leaving frames
-- run with no sweep in them.
local exit = os.exit
local function sweepFrame()
    if isDone then
        return
    end
    local ok, message = pcall(sweepSlice)
    if ok then
        ok, message = pcall(endKeptOwners)
    end
    if not ok then
        logLine("sweep fault: " .. tostring(message))
        print("sweep fault: " .. tostring(message))
        exit(3)
    end
end

-- The scene outlives every scene a swept call replaces it with.
scene = SGScene:create()
scene:retain()
director:runWithScene(scene)
-- A node freed before the first frame sweeps.
previousNode = SGNode:create()
logLine(format("functions %d", #functions))
director:getScheduler():scheduleScriptFunc(sweepFrame, 0, false)
