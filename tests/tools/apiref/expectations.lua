-- The small assertion helper of the reference generator's Lua tests: expect() prints every
-- mismatch, finish() fails the run when there was one.
local expectations = {failures = 0}

function expectations.expect(what, actual, expected)
    if actual ~= expected then
        expectations.failures = expectations.failures + 1
        print(("%s: expected %s, got %s"):format(what, tostring(expected), tostring(actual)))
    end
end

function expectations.finish(name)
    if expectations.failures > 0 then
        os.exit(1)
    end
    print(name .. ": all cases pass")
end

return expectations
