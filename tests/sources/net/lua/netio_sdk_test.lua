-- The SDK functions with a manager set (the fixture's fake, nobody logged in): the login
-- handler's rules as scripts rely on them.

test("a failing login handler reaches the traceback and the script goes on", function()
    local traced = {}
    local saved = __G__TRACKBACK__
    __G__TRACKBACK__ = function(message) traced[#traced + 1] = tostring(message) end
    __NetIOSetLoginCallBack(function() error("handler fails") end)
    __NetIOGameLogout()
    __G__TRACKBACK__ = saved
    expect_eq(#traced, 1, "traceback calls")
    expect_true(traced[1]:find("handler fails", 1, true), traced[1])

    local heard = {}
    __NetIOSetLoginCallBack(function(code, text) heard[#heard + 1] = code .. " " .. text end)
    __NetIOGameLogout()
    expect_list(heard, {"2 0"}, "the newer handler replaced the failing one")
end)
