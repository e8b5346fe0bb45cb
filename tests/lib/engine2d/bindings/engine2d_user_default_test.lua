-- The user settings through the Engine2d module: the getter pairs and their defaults, the
-- conversions of stored values, what survives a new instance, and the error texts.

local function argumentError(functionName, index, provided, expected)
    return string.format("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n",
                         functionName, index, provided, expected)
end

test("an unset key gives the engine's default alone and the given default with one", function()
    local defaults = SGUserDefault:sharedUserDefault()
    expect_eq(tolua.type(defaults), "SGUserDefault", "type")
    local cases = {
        {"getBoolForKey", false, true}, {"getIntegerForKey", 0, 5},
        {"getFloatForKey", 0, 2.5}, {"getDoubleForKey", 0, 0.125},
        {"getStringForKey", "", "text"},
    }
    for _, case in ipairs(cases) do
        local getter, engineDefault, given = case[1], case[2], case[3]
        expect_eq(defaults[getter](defaults, "unset"), engineDefault, getter .. " alone")
        expect_eq(defaults[getter](defaults, "unset", given), given, getter .. " with default")
    end
    expect_eq(defaults:getIntegerForKey("unset", 5.9), 5, "an integer default is truncated")
    expect_eq(defaults:getIntegerForKey(nil, 4), 4, "a nil key gives the default")
end)

test("stored values win over defaults, converted as the setters say, and outlive the instance",
     function()
    local defaults = SGUserDefault:sharedUserDefault()
    defaults:setBoolForKey("b", true)
    defaults:setIntegerForKey("i", -7.9)
    defaults:setFloatForKey("f", 0.1)
    defaults:setDoubleForKey("d", 0.1)
    defaults:setStringForKey("s", 12)
    defaults:setStringForKey("empty", nil)
    defaults:flush()
    SGUserDefault:purgeSharedUserDefault()
    expect_error(function() defaults:getBoolForKey("b") end, "invalid 'self'",
                 "the purged instance through a kept value")
    local again = SGUserDefault:sharedUserDefault()
    expect_eq(again:getBoolForKey("b", false), true, "bool")
    expect_eq(again:getIntegerForKey("i", 1), -7, "integer, truncated toward zero")
    local narrowed = again:getFloatForKey("f")
    expect_true(narrowed ~= 0.1 and math.abs(narrowed - 0.1) < 1e-7, "float, narrowed")
    expect_eq(again:getDoubleForKey("d"), 0.1, "double")
    expect_eq(again:getStringForKey("s", "x"), "12", "a number as its text")
    expect_eq(again:getStringForKey("empty", "x"), "", "nil stored as the empty string")
    local storeFile = SGUserDefault:getXMLFilePath()
    expect_eq(storeFile:match("/UserDefault%.plist$"), "/UserDefault.plist",
              "the path of the file holding the values")
    expect_eq(SGUserDefault:isXMLFileExist(), true, "the values were flushed to it")
end)

test("a call matching no form reports the form with a default", function()
    local defaults = SGUserDefault:sharedUserDefault()
    local cases = {
        {function() defaults:getIntegerForKey() end,
         argumentError("getIntegerForKey", 2, "[no object]", "string")},
        {function() defaults:getBoolForKey("k", 5) end,
         argumentError("getBoolForKey", 3, "number", "boolean")},
        {function() defaults:getStringForKey("k", {}) end,
         argumentError("getStringForKey", 3, "table", "string")},
        {function() defaults:setIntegerForKey("k", "x") end,
         argumentError("setIntegerForKey", 3, "string", "number")},
        {function() SGUserDefault.sharedUserDefault() end,
         argumentError("sharedUserDefault", 1, "[no object]", "SGUserDefault")},
        {function() SGUserDefault.getDoubleForKey(nil, "k") end,
         "invalid 'self' in function 'getDoubleForKey'"},
    }
    for i, case in ipairs(cases) do
        expect_eq(error_of(case[1]), case[2], "case " .. i)
    end
end)
