-- The typed marshal functions, the streams and the argument checks, without a network.

local function octets_of(...)
    return __NetIO_StringToOctets(string.char(...))
end

-- The bytes one marshal call writes, as upper-case hexadecimal pairs.
local function written(marshal, ...)
    local id, stream = __NetIO_TempOctetsBegin()
    marshal(stream, ...)
    local bytes = {}
    while true do
        local ok, byte = pcall(__NetIO_UnmarshalUInt8, stream)
        if not ok then
            break
        end
        bytes[#bytes + 1] = string.format("%02X", byte)
    end
    __NetIO_TempOctetsEnd(id)
    return table.concat(bytes, " ")
end

-- What one unmarshal call reads from the bytes.
local function read(unmarshal, ...)
    local id, stream = __NetIO_WrapOctetsStreamWithOctetsBegin(octets_of(...))
    local result = unmarshal(stream)
    __NetIO_WrapOctetsStreamWithOctetsEnd(id)
    return result
end

local function describe_list(list)
    if type(list) ~= "table" then
        return tostring(list)
    end
    local parts = {}
    for i = 1, #list do
        parts[i] = tostring(list[i])
    end
    return "{" .. table.concat(parts, ",") .. "}"
end

test("single values are written in their wire form and read back", function()
    local cases = {
        {"Int8", -1, "FF", -1},
        {"UInt8", 200, "C8", 200},
        {"Int16", -2, "FF FE", -2},
        {"UInt16", 65535, "FF FF", 65535},
        {"Int32", -123456, "FF FE 1D C0", -123456},
        {"UInt32", 4294967295, "FF FF FF FF", -1},
        {"UInt32", -1, "FF FF FF FF", -1},
        {"Int64", -2, "FF FF FF FF FF FF FF FE", -2},
        {"UInt64", 7, "00 00 00 00 00 00 00 07", 7},
        {"Float", 1.5, "3F C0 00 00", 1.5},
        {"CompactInt32", -1, "41", -1},
        {"CompactInt32", -8192, "D0 00 20 00", -8192},
        {"CompactUInt32", 128, "80 80", 128},
        {"CompactUInt32", 0x20000000, "E0 20 00 00 00", 0x20000000},
        {"String", "abc", "06 61 00 62 00 63 00", "abc"},
    }
    for _, case in ipairs(cases) do
        local name, value, bytes, back = case[1], case[2], case[3], case[4]
        local what = name .. " " .. tostring(value)
        expect_eq(written(_G["__NetIO_Marshal" .. name], value), bytes, what)
        local id, stream = __NetIO_TempOctetsBegin()
        _G["__NetIO_Marshal" .. name](stream, value)
        expect_eq(_G["__NetIO_Unmarshal" .. name](stream), back, what .. " read back")
        __NetIO_TempOctetsEnd(id)
    end
    -- Reads give 32-bit signed integers: 64-bit values keep their low half.
    expect_eq(read(__NetIO_UnmarshalUInt64, 0, 0, 0, 1, 0x80, 0, 0, 5), -2147483643)
    expect_eq(read(__NetIO_UnmarshalCompactUInt32, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF), -1)
    expect_eq(read(__NetIO_UnmarshalInt8, 0xC8), -56)
end)

test("octets and byte strings", function()
    expect_eq(written(__NetIO_MarshalOctets, octets_of(1, 2)), "02 01 02")
    expect_eq(tostring(read(__NetIO_UnmarshalOctets, 2, 0x0A, 0x1B)), "0A1B")
    -- A stream with no bytes at all gives an empty block without reading.
    local id, stream = __NetIO_TempOctetsBegin()
    expect_eq(__NetIO_OctetsToString(__NetIO_UnmarshalOctets(stream)), nil)
    __NetIO_TempOctetsEnd(id)
    expect_eq(__NetIO_OctetsToString(__NetIO_StringToOctets("x\0y")), "x\0y")
    expect_eq(tostring(__NetIO_StringToOctets("")), nil)
    -- The class's metatable is its own __index: a block reaches its fields.
    local block = __NetIO_StringToOctets("z")
    local class = debug.getregistry().NetIOOctets
    expect_eq(getmetatable(block), class)
    expect_eq(class.__index, class)
    expect_eq(block.__tostring, class.__tostring)
    -- Byte strings stop at their first zero byte, both ways.
    expect_eq(written(__NetIO_MarshalStringToOctets, "ab\0cd"), "02 61 62")
    expect_eq(read(__NetIO_UnmarshalStringFromOctets, 3, 0x61, 0, 0x62), "a")
    expect_eq(read(__NetIO_UnmarshalStringFromOctets, 0), nil)
    -- A temporary stream given octets starts with them as a counted block.
    local id, stream = __NetIO_TempOctetsBegin(octets_of(9))
    expect_eq(tostring(__NetIO_UnmarshalOctets(stream)), "09")
    __NetIO_TempOctetsEnd(id)
end)

test("tables are packed little-endian in key order", function()
    local holes = {}
    holes[3], holes[1], holes[2] = 30, 10, 20
    local cases = {
        {"Int16", {1, 2}, "04 01 00 02 00"},
        {"UInt8", {}, "00"}, -- an empty table still writes its count
        {"Int8", holes, "03 0A 14 1E"},
        {"Int64", {-2}, "08 FE FF FF FF FF FF FF FF"},
        {"Float", {0.5}, "04 00 00 00 3F"},
        {"String", {"a", "bc"}, "0B 01 00 00 00 61 02 00 00 00 62 63"},
    }
    for _, case in ipairs(cases) do
        local name, list, bytes = case[1], case[2], case[3]
        expect_eq(written(_G["__NetIO_MarshalTable" .. name .. "ToOctets"], list), bytes, name)
    end
    local round_trips = {
        {"Int8", {-128, 0, 127}}, {"UInt8", {0, 255}}, {"Int16", {-32768, 32767}},
        {"UInt16", {65535}}, {"Int32", {-1, 2147483647}}, {"UInt32", {-1, 5}},
        {"Int64", {-2, 3}}, {"UInt64", {7}}, {"Float", {0.25, -3}}, {"String", {"", "text"}},
    }
    for _, case in ipairs(round_trips) do
        local name, list = case[1], case[2]
        local id, stream = __NetIO_TempOctetsBegin()
        _G["__NetIO_MarshalTable" .. name .. "ToOctets"](stream, list)
        local back = _G["__NetIO_UnmarshalTable" .. name .. "FromOctets"](stream)
        expect_eq(describe_list(back), describe_list(list), name)
        __NetIO_TempOctetsEnd(id)
    end
    expect_eq(read(__NetIO_UnmarshalTableUInt8FromOctets, 0), nil)
    expect_eq(describe_list(read(__NetIO_UnmarshalTableUInt32FromOctets, 4, 0xFF, 0xFF, 0xFF,
                                 0xFF)), "{-1}")
end)

test("streams take only live handles", function()
    expect_eq(select("#", __NetIO_RecvBegin()), 0)
    local first_id, first = __NetIO_TempOctetsBegin()
    local second_id, second = __NetIO_TempOctetsBegin()
    expect_true(first_id ~= second_id, "two ids")
    __NetIO_TempOctetsEnd(first_id)
    -- A dead or foreign handle is ignored: nothing is written, nothing is read.
    __NetIO_MarshalInt32(first, 1)
    expect_eq(select("#", __NetIO_UnmarshalInt32(first)), 0)
    expect_eq(select("#", __NetIO_UnmarshalInt32(nil)), 0)
    expect_eq(select("#", __NetIO_SendSize(second)), 0)
    __NetIO_TempOctetsEnd(second_id)

    local send = __NetIO_SendBegin()
    __NetIO_MarshalInt16(send, 1)
    __NetIO_MarshalString(send, {}) -- anything but text is passed over
    expect_eq(__NetIO_SendSize(send), 2)
    __NetIO_SendEnd(send)
    expect_eq(__NetIO_SendSize(send), 0)
    -- Without a session, sending does nothing.
    __NetIO_MarshalInt16(send, 1)
    __NetIO_Send(send)
    expect_eq(__NetIO_SendSize(send), 2)
    __NetIO_SendEnd(send)
end)

test("wrong argument types raise errors naming the function and the argument", function()
    local id, stream = __NetIO_TempOctetsBegin()
    local key = __NetIO_StringToOctets("k")
    -- A block too short for its own length field.
    local forged = newproxy()
    debug.setmetatable(forged, debug.getregistry().NetIOOctets)
    local cases = {
        {__NetIO_MarshalInt32, {stream, "x"},
         "bad argument #2 to '__NetIO_MarshalInt32' (number expected, got string)"},
        {__NetIO_MarshalInt8, {stream}, "(number expected, got nil)"},
        {__NetIO_MarshalFloat, {stream, {}}, "(number expected, got table)"},
        {__NetIO_MarshalCompactUInt32, {stream, true}, "(number expected, got boolean)"},
        {__NetIO_MarshalOctets, {stream, "raw"}, "(NetIOOctets expected, got string)"},
        {__NetIO_MarshalOctets, {stream, forged},
         "(NetIOOctets expected, got a malformed NetIOOctets)"},
        {__NetIO_MarshalStringToOctets, {stream, {}}, "(string expected, got table)"},
        {__NetIO_MarshalTableInt16ToOctets, {stream, 5},
         "bad argument #2 to '__NetIO_MarshalTableInt16ToOctets' (table expected, got number)"},
        {__NetIO_MarshalTableInt16ToOctets, {stream, {1, "x"}},
         "(element [2] is a string, number expected)"},
        {__NetIO_MarshalTableStringToOctets, {stream, {true}},
         "(element [1] is a boolean, string expected)"},
        {__NetIO_MarshalTableInt8ToOctets, {stream, {1, n = 2}},
         "(table has a string key, elements take 1, 2, ...)"},
        {__NetIO_MarshalTableInt8ToOctets, {stream, {[1.5] = 1}},
         "(table key 1.5 is not 1, 2, ...)"},
        {__NetIO_Connect, {"host", "1", "k", key}, "#3 to '__NetIO_Connect' (NetIOOctets"},
        {__NetIO_Test, {1, nil}, "bad argument #2 to '__NetIO_Test'"},
    }
    for i, case in ipairs(cases) do
        local fn, args = case[1], case[2]
        expect_error(function() fn(unpack(args, 1, 4)) end, case[3], "case " .. i)
    end
    expect_true(not pcall(__NetIO_UnmarshalUInt8, stream), "failed calls write nothing")
    __NetIO_TempOctetsEnd(id)
    -- Missing arguments keep their documented meaning.
    expect_eq(__NetIO_Connect("127.0.0.1", "1", key), false)
    expect_eq(select("#", __NetIO_HMACMD5()), 0)
    expect_eq(select("#", __NetIO_WrapOctetsStreamWithOctetsBegin(nil)), 0)
    expect_eq(__NetIO_Test(2, 3), 5)
end)

test("a missing or wrong first argument returns nothing and changes nothing", function()
    local key = __NetIO_StringToOctets("k")
    local silent = {
        {"__NetIO_StringToOctets", {{}}}, {"__NetIO_OctetsToString", {"raw"}},
        {"__NetIO_HMACMD5", {5}}, {"__NetIO_SetupSecurityKey", {"raw"}},
        {"__NetIO_WrapOctetsStreamWithOctetsBegin", {{}}}, {"__NetIO_TempOctetsEnd", {"id"}},
        {"__NetIO_TempOctetsEnd", {}}, {"__NetIO_Test", {nil, 1}},
        {"__NetIO_MarshalInt32", {"no handle", 1}}, {"__NetIO_UnmarshalInt32", {}},
        {"__NetIO_MarshalOctets", {nil, key}}, {"__NetIO_RecvEnd", {5}},
    }
    for _, case in ipairs(silent) do
        expect_eq(select("#", _G[case[1]](unpack(case[2], 1, 2))), 0, case[1])
    end
    expect_eq(__NetIO_Connect({}, "1", key, key), false, "a host that is no text")
    expect_eq(select("#", __NetIO_TempOctetsBegin("raw")), 0, "a temporary stream of no block")
    local id, stream = __NetIO_TempOctetsBegin()
    expect_true(id ~= nil and stream ~= nil, "without a block it is still made")
    __NetIO_TempOctetsEnd(id)
end)

test("bad data in a stream raises errors, never crashes", function()
    local cases = {
        {__NetIO_UnmarshalInt32, {1, 2}, "__NetIO_UnmarshalInt32: unmarshal: marshal::pop_byte"},
        {__NetIO_UnmarshalCompactInt32, {}, "unmarshal: uncompact_sint32"},
        {__NetIO_UnmarshalString, {3, 0x61, 0, 0x62}, "unmarshal: malformed or truncated value"},
        {__NetIO_UnmarshalOctets, {5, 1}, "__NetIO_UnmarshalOctets: unmarshal:"},
        {__NetIO_UnmarshalTableInt16FromOctets, {0x81}, "unmarshal: marshal::pop_byte"},
        {__NetIO_UnmarshalTableStringFromOctets, {5, 9, 0, 0, 0, 0x61},
         "string element 1 runs past the end of its block"},
    }
    for i, case in ipairs(cases) do
        local fn, bytes = case[1], case[2]
        expect_error(function() read(fn, unpack(bytes)) end, case[3], "case " .. i)
    end
end)

test("every function is registered", function()
    local count = 0
    for name in pairs(_G) do
        if name:find("^__NetIO") or name == "__reLoadLoacalLuaFile" then
            count = count + 1
        end
    end
    expect_eq(count, 84)
end)

test("the SDK functions answer with their defaults without an SDK", function()
    expect_eq(__NetIOGetSdkId(), -1)
    expect_eq(__NetIOGetLoginType(), 0)
    expect_eq(table.concat({__NetIOGetLogoTime()}, " "), "-1 1200 1200")
    expect_eq(__NetIOGetSdkUserCenterName(), nil)
    expect_eq(select("#", __NetIOSetLoginCallBack(5)), 0)
    expect_eq(type(__NetIOSetLoginCallBack(function() end)), "number")
    expect_eq(select("#", __NetIOGamePay(5)), 0)
    local params = {roleId = 1}
    expect_eq(__NetIOGamePay(params), params)
    __NetIOGameLogin()
    __NetIOGameLogout()
end)
