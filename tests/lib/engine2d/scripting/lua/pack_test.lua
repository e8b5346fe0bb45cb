-- string.pack and string.unpack from the preloaded "pack" module.
require("pack")

local pack, unpack = string.pack, string.unpack

-- The elements of a list that may hold nil, as separate values.
local function values(list)
    return _G.unpack(list, 1, table.maxn(list))
end

test("pack writes the exact bytes of each code", function()
    local cases = {
        -- format, arguments, bytes
        {">I", {1}, "00 00 00 01"},
        {"I", {1}, "01 00 00 00"},
        {"<I", {1}, "01 00 00 00"},
        {"=I", {1}, "01 00 00 00"},
        {">I<I", {1, 1}, "00 00 00 01 01 00 00 00"},
        {">2I", {1}, "00 00 00 01"},                 -- the count of an order mark is ignored
        {"b0b", {7}, "07"},                          -- a count of 0 takes no argument
        {"b2 , b", {1, 2, 3}, "01 02 03"},
        {"A3", {"ab", "c", ""}, "61 62 63"},         -- three strings, no lengths
        {"z", {"hi"}, "68 69 00"},
        {"z", {12}, "31 32 00"},                     -- numbers pass the string check
        {"a", {"xy"}, "02 00 00 00 78 79"},
        {">a", {"xy"}, "00 00 00 02 78 79"},
        {"P", {"xy"}, "02 00 78 79"},
        {">P", {"xy"}, "00 02 78 79"},
        {"p", {"xy"}, "02 78 79"},
        {"b", {300}, "2c"},                          -- integer codes keep the low bytes
        {"b", {-1}, "ff"},
        {"c", {-1}, "ff"},
        {"h", {-2}, "fe ff"},
        {">h", {-2}, "ff fe"},
        {"H", {65537}, "01 00"},
        {"I", {-1}, "ff ff ff ff"},
        {"i", {4294967295}, "ff ff ff ff"},
        {"i", {2 ^ 40 + 5}, "05 00 00 00"},          -- beyond 32 bits: modulo 2^32
        {"i", {-2 ^ 40 - 1}, "ff ff ff ff"},
        {"i", {1.9}, "01 00 00 00"},                 -- truncated toward zero
        {"i", {-1.9}, "ff ff ff ff"},
        {"i", {"12"}, "0c 00 00 00"},
        {"i", {1 / 0}, "00 00 00 00"},               -- no integer: 0
        {"l", {-1}, "ff ff ff ff"},
        {"L", {4294967296 + 2}, "02 00 00 00"},
        {"f", {1.5}, "00 00 c0 3f"},
        {">f", {1.5}, "3f c0 00 00"},
        {"f", {1e300}, "00 00 80 7f"},               -- too large for a float: infinity
        {"d", {1}, "00 00 00 00 00 00 f0 3f"},
        {">n", {1}, "3f f0 00 00 00 00 00 00"},
        {"", {}, ""},
    }
    for _, case in ipairs(cases) do
        expect_eq(hex(pack(case[1], values(case[2]))), case[3], "pack " .. case[1])
    end
end)

test("length prefixes refuse strings they cannot count", function()
    expect_eq(#pack("p", string.rep("x", 255)), 256, "p of 255 bytes")
    expect_eq(#pack("P", string.rep("x", 65535)), 65537, "P of 65535 bytes")
    expect_error(function() pack("p", string.rep("x", 300)) end,
                 "bad argument #2 to 'pack' (string of 300 bytes too long for code `p' "
                 .. "(at most 255))")
    expect_error(function() pack("bP", 1, string.rep("x", 65536)) end,
                 "bad argument #3 to 'pack' (string of 65536 bytes too long for code `P'")
end)

test("unpack returns the next position, then the values", function()
    local cases = {
        -- data, format, init, results
        {"", "b", nil, {1}},
        {"\1", "b2", nil, {2, 1}},                   -- stops where the data ends
        {"abc", "A3", nil, {4, "abc"}},              -- A with a count is one string
        {"abc", "A0", nil, {1, ""}},
        {"abc", "b0A", nil, {2, "a"}},
        {"\0\0\0\1", ">I", nil, {5, 1}},
        {"\0\0\0\1", "<I", nil, {5, 16777216}},
        {"\255\255", "h", nil, {3, -1}},
        {"\255\255", "H", nil, {3, 65535}},
        {"\255", "c", nil, {2, -1}},
        {"\255", "b", nil, {2, 255}},
        {"\255\255\255\255", "i", nil, {5, -1}},
        {"\255\255\255\255", "L", nil, {5, 4294967295}},
        {"hi\0yo\0", "zz", nil, {7, "hi", "yo"}},
        {"hi\0yo", "zz", nil, {6, "hi", "yo"}},      -- an unterminated string ends the data
        {"hi\0", "zz", nil, {4, "hi"}},              -- z at the end reads nothing
        {"\2\0\0\0xyz", "a", nil, {7, "xy"}},
        {"\0\0\0\2xyz", ">a", nil, {7, "xy"}},
        {"\2\0xy\1z", "Pp", nil, {7, "xy", "z"}},
        {"\5ab", "p", nil, {1}},                     -- the length passes the data
        {"\255\255\255\255ab", "a", nil, {1}},
        {"\1\2\3", "A5b", nil, {1}},                 -- one item out of data ends the format
        {"\1\2\3", "b", 2, {3, 2}},
        {"\1\2\3", "b", 2.9, {3, 2}},
        {"\1\2\3", "b", 4, {4}},
        {"\1\2\3", "A0", 4, {4, ""}},
        {"\1\2\3", "b", 10, {10}},                   -- starts outside the data read nothing
        {"\1\2\3", "b", 0, {0}},
        {"\1\2\3", "b", -5, {-5}},
        {"\1", "b99999999999999", nil, {2, 1}},      -- huge counts saturate
        {"\1", "A99999999999999", nil, {1}},
        {"\1", "xb", 5, {5}},                        -- no code is read outside the data
    }
    for _, case in ipairs(cases) do
        local results = {unpack(case[1], case[2], case[3])}
        expect_list(results, case[4], "unpack " .. hex(case[1]) .. " with " .. case[2])
    end
end)

test("numbers and strings survive a round trip", function()
    local data = pack(">fdnI h z a P p A2", 1.5, -2.25, 1e300, 4000000000, -300, "zero",
                      "four", "", "one", "A", "B")
    local results = {unpack(data, ">fdnI h z a P p A2")}
    expect_list(results, {#data + 1, 1.5, -2.25, 1e300, 4000000000, -300, "zero", "four", "",
                          "one", "AB"}, "round trip")
end)

test("unknown codes and bad arguments raise argument errors", function()
    expect_error(function() pack("bx", 1) end, "bad argument #1 to 'pack' (bad code `x')")
    expect_error(function() pack("3") end, "bad argument #1 to 'pack' (bad code `3')")
    expect_error(function() unpack("abc", "bq") end,
                 "bad argument #2 to 'unpack' (bad code `q')")
    expect_error(function() pack("b") end,
                 "bad argument #2 to 'pack' (number expected, got no value)")
    expect_error(function() pack("bz", 1, {}) end,
                 "bad argument #3 to 'pack' (string expected, got table)")
    expect_error(function() pack("b99999999999999", 1) end, "bad argument #3 to 'pack'")
    expect_error(function() unpack({}, "b") end, "bad argument #1 to 'unpack'")
end)

test("called on a string, unpack counts its arguments after the data", function()
    expect_error(function() ("abc"):unpack("bq") end,
                 "bad argument #1 to 'unpack' (bad code `q')")
    expect_error(function() ("abc"):unpack({}) end,
                 "bad argument #1 to 'unpack' (string expected, got table)")
    expect_list({("\1\2"):unpack("bb")}, {3, 1, 2}, "method call")
end)
