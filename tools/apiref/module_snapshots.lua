-- apiref_dump's steps in Lua: a snapshot of the state between two modules, and the file of
-- what each module added.
--
--   local snapshots = dofile("module_snapshots.lua")(live, standard)
--   snapshots.take()                        -- after the host's set-up and after each module
--   snapshots.write(moduleNames, outputPath)

return function(live, standard)
    local taken = {}
    local steps = {}

    -- The globals and the package.preload names at this point.
    function steps.take()
        local preloads = {}
        for key in next, package.preload do
            preloads[key] = true
        end
        taken[#taken + 1] = {globals = live.globals(standard), preloads = preloads}
    end

    -- What `after` has that `before` lacks or held as another function.
    local function added(after, before)
        local names = {}
        for name, entry in next, after do
            local earlier = before and before[name]
            if not earlier or type(earlier) == "table" and earlier.id ~= entry.id then
                names[name] = entry
            end
        end
        return names
    end

    -- Snapshot 1 follows the host's set-up, snapshot i + 1 module i, and the last one the
    -- launch's globals, which go to the host too. Each preload's members go with the module
    -- that added the preload.
    function steps.write(moduleNames, outputPath)
        local last = #taken
        assert(last == #moduleNames + 2, "a snapshot before and after every module")
        local contents = live.preloads(standard)
        local host = {name = "script host", globals = added(taken[1].globals), preloads = {}}
        for name, entry in next, added(taken[last].globals, taken[last - 1].globals) do
            host.globals[name] = entry
        end
        local modules = {host}
        for i, name in ipairs(moduleNames) do
            local module = {name = name, preloads = {},
                            globals = added(taken[i + 1].globals, taken[i].globals)}
            for key in next, added(taken[i + 1].preloads, taken[i].preloads) do
                module.preloads[key] = contents[key] or {kind = "preload"}
            end
            for member, entry in next, contents do
                local owner = member:match("^(.-)%.[^.]+$")
                if owner and module.preloads[owner] then
                    module.preloads[member] = entry
                end
            end
            modules[#modules + 1] = module
        end
        local file = assert(io.open(outputPath, "w"))
        file:write("-- What the script host and each script module register, in opening order.\n")
        file:write("return ", live.serialize({standard = standard, modules = modules}), "\n")
        file:close()
    end

    return steps
end
