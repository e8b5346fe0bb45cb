// Typed marshal and unmarshal functions: single values in the wire forms of the marshalling
// stream, and whole tables as packed blocks.
#include "net/lua/netio_functions.h"
#include "net/lua/netio_octets.h"
#include "net/packed_block.h"
#include "core/support/lua_numbers.h"

#include <lua.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace netio
{

namespace
{

using engine2d::ScriptArgs;
using GNET::PackedElement;
using Stream = GNET::Marshal::OctetsStream;

// Integer results reach scripts as signed 32-bit values: unsigned 32-bit values of 2^31 and
// above come out negative, 64-bit values as their low 32 bits.
template <typename T> lua_Number scriptInteger(T value)
{
    // The cast to uint32_t drops the upper half of a 64-bit value, and the cast to int32_t then
    // gives the rest its sign: 4294967295 becomes -1, and 2^32 + 5 becomes 5.
    if constexpr (sizeof(T) >= 4)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    else
    {
        // Values of 8 and 16 bits fit a lua_Number exactly and keep the sign of T: the byte 0xFF
        // arrives as 255 for uint8_t and as -1 for int8_t.
        return value;
    }
}

// The stream's codecs as plain functions, to pick one per script function.
template <typename T> void writeFixed(Stream& stream, T value)
{
    // Overload resolution on T picks the stream operator, so the type named in the function table
    // decides the wire form.
    stream << value;
}

// The sign of T matters more here than in writing, because it decides how the bits are widened for
// the script afterwards.
template <typename T> void readFixed(Stream& stream, T& value)
{
    stream >> value;
}

// The compact codecs are named methods and not operators, so these wrappers give them the
// signature that kWrite and kRead expect.
void writeCompactSigned(Stream& stream, int32_t value)
{
    stream.compact_sint32(value);
}

void writeCompactUnsigned(Stream& stream, uint32_t value)
{
    stream.compact_uint32(value);
}

// Pairs with writeCompactSigned; the unsigned form goes through a different codec, so the two must
// not be mixed.
void readCompactSigned(Stream& stream, int32_t& value)
{
    stream.uncompact_sint32(value);
}

void readCompactUnsigned(Stream& stream, uint32_t& value)
{
    stream.uncompact_uint32(value);
}

// Every integer is written from its 32-bit form: its low bytes, or sign-extended to 8.
template <typename T, void (*kWrite)(Stream&, T)> int marshalInteger(const ScriptArgs& args)
{
    // The stream is looked up first, so without one the value argument is not examined and the
    // call ends with no result.
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    const int32_t value = args.int32(2);
    // Widening to int64_t first carries the sign into the 8-byte type: -1 becomes eight 0xFF bytes
    // as uint64_t, while uint8_t keeps just the low byte, 255. A value too large for T is cut
    // without an error: 300 as uint8_t is written as 44.
    kWrite(*stream, static_cast<T>(static_cast<int64_t>(value)));
    return 0;
}

// Reads one value with kRead and returns it as a number. A marshalling exception leaves before
// anything is pushed, and runNetIOFunction gives it the wording that scripts see.
template <typename T, void (*kRead)(Stream&, T&)> int unmarshalInteger(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    T value = 0;
    kRead(*stream, value);
    lua_pushnumber(args.state(), scriptInteger(value));
    return 1;
}

// Narrows the script's number to a float, so digits beyond about the seventh are lost on the wire.
int marshalFloat(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream != nullptr)
    {
        *stream << engine2d::luaNumberToFloat(args.number(2));
    }
    return 0;
}

int unmarshalFloat(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    float value = 0;
    *stream >> value;
    // Widening is exact but makes the earlier narrowing visible: 0.1 sent as a float arrives as
    // about 0.10000000149, so scripts should not compare such values for equality.
    lua_pushnumber(args.state(), value);
    return 1;
}

int marshalString(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    lua_State* L = args.state();
    // Without a stream or text the call writes nothing and raises no error.
    if (stream == nullptr || !lua_isstring(L, 2))
    {
        return 0;
    }
    // A number also passes lua_isstring, so 42 is written as the text "42". The explicit size
    // keeps zero bytes inside the text, whereas marshalStringToOctets cuts at the first one.
    size_t size = 0;
    const char* text = lua_tolstring(L, 2, &size);
    *stream << std::string(text, size);
    return 0;
}

int unmarshalString(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    std::string text;
    *stream >> text;
    // An empty string is a real result here, while unmarshalStringFromOctets returns nothing for
    // an empty value.
    lua_pushlstring(args.state(), text.data(), text.size());
    return 1;
}

int marshalOctets(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    OctetsView view;
    // A missing block writes nothing at all, not even an empty value, so the reader must not
    // expect one. An argument of another type raises the error from octetsArgument.
    if (stream != nullptr && octetsArgument(args, 2, view))
    {
        *stream << GNET::Octets(view.bytes, view.size);
    }
    return 0;
}

int unmarshalOctets(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    GNET::Octets octets;
    // An exhausted stream gives an empty block instead of a read error; the other readers here go
    // to the stream whatever its size.
    if (stream->size() != 0)
    {
        *stream >> octets;
    }
    pushNetIOOctets(args.state(), octets);
    return 1;
}

// The positive integer keys of the table at index, ascending: the elements' order. Any
// other key is an error, as it has no place in the block.
std::vector<lua_Number> elementKeys(const ScriptArgs& args, int index)
{
    lua_State* L = args.state();
    std::vector<lua_Number> keys;
    // The nil key starts the traversal. index has to be absolute, because the keys and values
    // pushed below would shift a relative one.
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        // The value is dropped at once, which leaves the key on top both for the checks below and
        // for the next lua_next.
        lua_pop(L, 1);
        // The type is tested before the conversion so that a text key such as "1" is refused and
        // not taken as 1. Any key that is not a number counts as 0, which fails the range test.
        const lua_Number key = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
        // The floor test refuses fractions such as 1.5, and the lower bound refuses 0 and negative
        // keys. The upper bound is 2^53; above it a double can no longer hold every whole number,
        // so neighbouring keys could not be told apart.
        if (!(key >= 1 && key <= 9007199254740992.0 && key == std::floor(key)))
        {
            char detail[128];
            if (lua_type(L, -1) == LUA_TNUMBER)
            {
                std::snprintf(detail, sizeof detail, "table key %.14g is not 1, 2, ...",
                              lua_tonumber(L, -1));
            }
            else
            {
                std::snprintf(detail, sizeof detail, "table has a %s key, elements take 1, 2, ...",
                              luaL_typename(L, -1));
            }
            args.failWith(index, detail);
        }
        keys.push_back(key);
    }
    // Already ascending for tables built as sequences; holes and hash-placed keys sort here.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Expects the offending element on top of the stack, since its type name is read from there. A
// boolean under key 3 of a number table gives "element [3] is a boolean, number expected".
[[noreturn]] void failElement(const ScriptArgs& args, int index, lua_Number key,
                              const char* expected)
{
    char detail[128];
    std::snprintf(detail, sizeof detail, "element [%.0f] is a %s, %s expected", key,
                  luaL_typename(args.state(), -1), expected);
    args.failWith(index, detail);
}

// Builds the whole block before touching the stream, so an element error leaves the stream as it
// was. The keys set the order but are not written: {[2]=10, [5]=20} goes out as two elements, and
// unmarshalTable returns {10, 20}.
template <PackedElement kKind> int marshalTable(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    lua_State* L = args.state();
    if (stream == nullptr)
    {
        return 0;
    }
    if (!lua_istable(L, 2))
    {
        args.fail(2, "table");
    }
    GNET::Octets block;
    for (const lua_Number key : elementKeys(args, 2))
    {
        lua_pushnumber(L, key);
        // The raw read bypasses metamethods, in line with lua_next, which also sees just the
        // table's own entries.
        lua_rawget(L, 2);
        if (kKind == PackedElement::kString)
        {
            // Numbers are accepted as strings. lua_tolstring converts the copy on the stack, so
            // the table keeps its number.
            if (!lua_isstring(L, -1))
            {
                failElement(args, 2, key, "string");
            }
            size_t size = 0;
            const char* text = lua_tolstring(L, -1, &size);
            // A text that appendPackedString refuses is reported as too long, through the "shorter
            // string" wording.
            if (!GNET::appendPackedString(block, text, size))
            {
                failElement(args, 2, key, "shorter string");
            }
        }
        else
        {
            // Text that reads as a number, such as "12", passes this test and is packed as the
            // number.
            if (!lua_isnumber(L, -1))
            {
                failElement(args, 2, key, "number");
            }
            const lua_Number value = lua_tonumber(L, -1);
            if (kKind == PackedElement::kFloat)
            {
                GNET::appendPackedFloat(block, engine2d::luaNumberToFloat(value));
            }
            else
            {
                // The low 32 bits are taken as a signed value whatever the integer kind, so the
                // 64-bit kinds start from a 32-bit number too: 4294967295 is handed over as -1.
                GNET::appendPackedInteger(
                    block, kKind, static_cast<int32_t>(engine2d::luaNumberLow32Bits(value)));
            }
        }
        // Removes the element so that the stack does not grow with the length of the table.
        lua_pop(L, 1);
    }
    // An empty table still writes its count (0): the reader always expects one.
    *stream << block;
    return 0;
}

// Reads one block and spreads its elements over the keys 1 to n of a new table. kKind has to match
// the kind the block was written with.
template <PackedElement kKind> int unmarshalTable(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    lua_State* L = args.state();
    if (stream == nullptr)
    {
        return 0;
    }
    GNET::Octets block;
    *stream >> block;
    // marshalTable writes an empty table as an empty block, so it comes back as no result, which a
    // script sees as nil, and not as {}.
    if (block.size() == 0)
    {
        return 0;
    }
    if (kKind == PackedElement::kString)
    {
        lua_newtable(L);
        size_t offset = 0;
        // The loop relies on readPackedString moving offset past each text it returns, and ends
        // when offset reaches the size of the block. position is both the Lua key and the number
        // shown in the error.
        for (int position = 1; offset < block.size(); ++position)
        {
            const char* text = nullptr;
            size_t size = 0;
            // One string that does not fit ends the whole call; the strings read before it are not
            // returned to the script.
            if (!GNET::readPackedString(block, offset, text, size))
            {
                throw std::runtime_error("string element " + std::to_string(position) +
                                         " runs past the end of its block");
            }
            lua_pushlstring(L, text, size);
            lua_rawseti(L, -2, position);
        }
        return 1;
    }
    // The number of elements is known before the first one is read, so lua_createtable can reserve
    // the array part in one go.
    const size_t count = GNET::packedCount(block, kKind);
    lua_createtable(L, static_cast<int>(count), 0);
    for (size_t i = 0; i < count; ++i)
    {
        lua_pushnumber(L, GNET::packedNumberAt(block, kKind, i));
        // Lua sequences start at 1, so element 0 of the block goes to key 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int marshalStringToOctets(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    size_t size = 0;
    const char* text = args.text(2, size);
    // The bytes up to the first zero byte, unconverted.
    const void* zero = std::memchr(text, 0, size);
    // For "ab\0cd" the zero is at index 2, so size drops from 5 to 2. Text without a zero byte
    // goes out whole.
    if (zero != nullptr)
    {
        size = static_cast<size_t>(static_cast<const char*>(zero) - text);
    }
    *stream << GNET::Octets(text, size);
    return 0;
}

int unmarshalStringFromOctets(const ScriptArgs& args)
{
    Stream* stream = streamArgument(args, 1);
    if (stream == nullptr)
    {
        return 0;
    }
    GNET::Octets octets;
    *stream >> octets;
    // An empty value gives no result, whereas a value that begins with a zero byte gives the empty
    // string.
    if (octets.size() == 0)
    {
        return 0;
    }
    const auto* text = static_cast<const char*>(octets.begin());
    const void* zero = std::memchr(text, 0, octets.size());
    // The bytes need no terminator: the search is bounded by the size, and when it finds no zero
    // the whole value is the text.
    const size_t size = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text)
                                        : octets.size();
    lua_pushlstring(args.state(), text, size);
    return 1;
}

} // namespace

engine2d::ScriptFunctions getMarshalFunctions()
{
    // The signed and unsigned fixed-width writers share one instantiation, because both put the
    // same low bytes on the wire. The readers keep separate types, as the sign decides how 8-bit
    // and 16-bit values widen. The compact forms use different codecs for signed and unsigned in
    // both directions, so a script has to read with the counterpart of the function it wrote with.
    // The array is static so that it outlives the call.
    static const engine2d::ScriptFunction functions[] = {
        {"__NetIO_MarshalInt8", netioFunction<marshalInteger<uint8_t, writeFixed<uint8_t>>>},
        {"__NetIO_MarshalUInt8", netioFunction<marshalInteger<uint8_t, writeFixed<uint8_t>>>},
        {"__NetIO_MarshalInt16", netioFunction<marshalInteger<uint16_t, writeFixed<uint16_t>>>},
        {"__NetIO_MarshalUInt16", netioFunction<marshalInteger<uint16_t, writeFixed<uint16_t>>>},
        {"__NetIO_MarshalInt32", netioFunction<marshalInteger<uint32_t, writeFixed<uint32_t>>>},
        {"__NetIO_MarshalUInt32", netioFunction<marshalInteger<uint32_t, writeFixed<uint32_t>>>},
        {"__NetIO_MarshalInt64", netioFunction<marshalInteger<uint64_t, writeFixed<uint64_t>>>},
        {"__NetIO_MarshalUInt64", netioFunction<marshalInteger<uint64_t, writeFixed<uint64_t>>>},
        {"__NetIO_MarshalCompactInt32", netioFunction<marshalInteger<int32_t, writeCompactSigned>>},
        {"__NetIO_MarshalCompactUInt32",
         netioFunction<marshalInteger<uint32_t, writeCompactUnsigned>>},
        {"__NetIO_UnmarshalInt8", netioFunction<unmarshalInteger<int8_t, readFixed<int8_t>>>},
        {"__NetIO_UnmarshalUInt8", netioFunction<unmarshalInteger<uint8_t, readFixed<uint8_t>>>},
        {"__NetIO_UnmarshalInt16", netioFunction<unmarshalInteger<int16_t, readFixed<int16_t>>>},
        {"__NetIO_UnmarshalUInt16", netioFunction<unmarshalInteger<uint16_t, readFixed<uint16_t>>>},
        {"__NetIO_UnmarshalInt32", netioFunction<unmarshalInteger<int32_t, readFixed<int32_t>>>},
        {"__NetIO_UnmarshalUInt32", netioFunction<unmarshalInteger<uint32_t, readFixed<uint32_t>>>},
        {"__NetIO_UnmarshalInt64", netioFunction<unmarshalInteger<int64_t, readFixed<int64_t>>>},
        {"__NetIO_UnmarshalUInt64", netioFunction<unmarshalInteger<uint64_t, readFixed<uint64_t>>>},
        {"__NetIO_UnmarshalCompactInt32",
         netioFunction<unmarshalInteger<int32_t, readCompactSigned>>},
        {"__NetIO_UnmarshalCompactUInt32",
         netioFunction<unmarshalInteger<uint32_t, readCompactUnsigned>>},
        {"__NetIO_MarshalFloat", netioFunction<marshalFloat>},
        {"__NetIO_UnmarshalFloat", netioFunction<unmarshalFloat>},
        {"__NetIO_MarshalString", netioFunction<marshalString>},
        {"__NetIO_UnmarshalString", netioFunction<unmarshalString>},
        {"__NetIO_MarshalOctets", netioFunction<marshalOctets>},
        {"__NetIO_UnmarshalOctets", netioFunction<unmarshalOctets>},
        {"__NetIO_MarshalTableInt8ToOctets", netioFunction<marshalTable<PackedElement::kInt8>>},
        {"__NetIO_MarshalTableUInt8ToOctets", netioFunction<marshalTable<PackedElement::kUInt8>>},
        {"__NetIO_MarshalTableInt16ToOctets", netioFunction<marshalTable<PackedElement::kInt16>>},
        {"__NetIO_MarshalTableUInt16ToOctets", netioFunction<marshalTable<PackedElement::kUInt16>>},
        {"__NetIO_MarshalTableInt32ToOctets", netioFunction<marshalTable<PackedElement::kInt32>>},
        {"__NetIO_MarshalTableUInt32ToOctets", netioFunction<marshalTable<PackedElement::kUInt32>>},
        {"__NetIO_MarshalTableInt64ToOctets", netioFunction<marshalTable<PackedElement::kInt64>>},
        {"__NetIO_MarshalTableUInt64ToOctets", netioFunction<marshalTable<PackedElement::kUInt64>>},
        {"__NetIO_MarshalTableFloatToOctets", netioFunction<marshalTable<PackedElement::kFloat>>},
        {"__NetIO_MarshalTableStringToOctets", netioFunction<marshalTable<PackedElement::kString>>},
        {"__NetIO_UnmarshalTableInt8FromOctets",
         netioFunction<unmarshalTable<PackedElement::kInt8>>},
        {"__NetIO_UnmarshalTableUInt8FromOctets",
         netioFunction<unmarshalTable<PackedElement::kUInt8>>},
        {"__NetIO_UnmarshalTableInt16FromOctets",
         netioFunction<unmarshalTable<PackedElement::kInt16>>},
        {"__NetIO_UnmarshalTableUInt16FromOctets",
         netioFunction<unmarshalTable<PackedElement::kUInt16>>},
        {"__NetIO_UnmarshalTableInt32FromOctets",
         netioFunction<unmarshalTable<PackedElement::kInt32>>},
        {"__NetIO_UnmarshalTableUInt32FromOctets",
         netioFunction<unmarshalTable<PackedElement::kUInt32>>},
        {"__NetIO_UnmarshalTableInt64FromOctets",
         netioFunction<unmarshalTable<PackedElement::kInt64>>},
        {"__NetIO_UnmarshalTableUInt64FromOctets",
         netioFunction<unmarshalTable<PackedElement::kUInt64>>},
        {"__NetIO_UnmarshalTableFloatFromOctets",
         netioFunction<unmarshalTable<PackedElement::kFloat>>},
        {"__NetIO_UnmarshalTableStringFromOctets",
         netioFunction<unmarshalTable<PackedElement::kString>>},
        {"__NetIO_MarshalStringToOctets", netioFunction<marshalStringToOctets>},
        {"__NetIO_UnmarshalStringFromOctets", netioFunction<unmarshalStringFromOctets>},
    };
    return functions;
}

} // namespace netio
