/*
 * Tests findBytecodeProblem, which returns null for a well-formed LuaJIT dump and otherwise a text
 * naming the problem. Dumps made by LuaJIT itself must pass, with and without debug information.
 * The same dumps cut short or lengthened, and small ones built by hand with false counts, must be
 * refused.
 */
#include "scripting/lua/bytecode_check.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

// Source that uses every part of a dump: nested prototypes, upvalues, table, string and
// number constants, 64-bit integer constants, locals and loop variables in the debug
// information, and enough lines for two-byte line entries.
std::string richSource()
{
    std::string source = "local ffi = require('ffi')\n"
                         "local big = 0x123456789ULL\n"
                         "local shared = {1, 2.5, 'three', key = true, [10] = false}\n"
                         "local function outer(a, ...)\n"
                         "    local total = 0\n"
                         "    for i = 1, a do\n"
                         "        for k, v in pairs(shared) do total = total + i end\n"
                         "    end\n"
                         "    return function(b) return total + b + 1e300 + big end\n"
                         "end\n";
    for (int i = 0; i < 300; ++i)
    {
        // Even factors give whole numbers and odd ones fractions: 2 gives 3, but 1 gives 1.5.
        source += "shared[" + std::to_string(i) + "] = " + std::to_string(i * 1.5) + "\n";
    }
    return source + "return outer(2)(3)\n";
}

// Compiles and dumps the source in a Lua state of its own. The source is passed as the chunk's
// "..." argument, so it needs no quoting, and the second argument of string.dump decides whether
// debug information is left out.
std::string dump(const std::string& source, bool isStripped)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string code = "local f = assert(loadstring(...)) return string.dump(f, " +
                             std::string(isStripped ? "true" : "false") + ")";
    EXPECT_EQ(luaL_loadstring(L, code.c_str()), 0);
    lua_pushlstring(L, source.data(), source.size());
    EXPECT_EQ(lua_pcall(L, 1, 1, 0), 0) << lua_tostring(L, -1);
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);
    // The length is needed because bytecode contains zero bytes, and the copy must be made before
    // lua_close frees Lua's string.
    std::string result(bytes, length);
    lua_close(L);
    return result;
}

// Points into the string without copying, so the string must outlive the use of the result.
const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(BytecodeCheck, AcceptsWhatLuaJitWrites)
{
    for (bool isStripped : {false, true})
    {
        SCOPED_TRACE(isStripped);
        // Besides the rich source, an almost empty chunk and a nested function with an upvalue
        // cover the small end.
        for (const std::string& source : {richSource(), std::string("return"),
                                          std::string("local a; return function() return a end")})
        {
            const std::string bytes = dump(source, isStripped);
            const char* problem = engine2d::findBytecodeProblem(bytesOf(bytes), bytes.size());
            EXPECT_EQ(problem, nullptr) << problem;
        }
    }
}

TEST(BytecodeCheck, RefusesEveryCutAndTrailingData)
{
    const std::string bytes = dump(richSource(), false);
    // Starts at 0 and stops one byte short of the whole dump, so a cut falls inside each field
    // once, and the empty input is refused too.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        EXPECT_NE(engine2d::findBytecodeProblem(bytesOf(bytes), length), nullptr) << length;
    }
    // The dump already ends with its zero end mark, so a second zero is surplus data.
    const std::string longer = bytes + '\0';
    EXPECT_STREQ(engine2d::findBytecodeProblem(bytesOf(longer), longer.size()),
                 "data after the end mark");
}

TEST(BytecodeCheck, RefusesCountsThatPointOutside)
{
    // Header: signature, version 2, flags "stripped", then one prototype of 9 bytes whose
    // counts claim far more than it holds.
    struct Case
    {
        const char* name;
        std::string prototype;
        const char* problem;
    };
    // The lengths are given explicitly, as the bytes start with a zero at which a C string would
    // end.
    const Case cases[] = {
        {"string constant", std::string("\x00\x00\x02\x00\x01\x00\x00\x7f", 8),
         "length past the end"},
        {"child without prototype", std::string("\x00\x00\x02\x00\x01\x00\x00\x00", 8),
         "child prototype missing"},
        {"endless number", std::string("\x00\x00\x02\x00\x00\x01\x00\xff\xff\xff\xff\xff", 12),
         "number too long"},
        {"instructions", std::string("\x00\x00\x02\x00\x00\x00\x09", 7), "length past the end"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes("\x1b\x4c\x4a\x02\x02", 5);
        // One byte is enough for the size, as a variable-length number below 128 takes a single
        // byte and these are 7 to 12. The size itself is correct, so only the counts inside are
        // wrong.
        bytes += static_cast<char>(c.prototype.size());
        bytes += c.prototype;
        // The end mark is present, so its absence cannot be the problem reported.
        bytes += '\0';
        // Compares the exact text, so a case refused for a different reason fails.
        EXPECT_STREQ(engine2d::findBytecodeProblem(bytesOf(bytes), bytes.size()), c.problem);
    }
}

} // namespace
