// string.pack and string.unpack: binary records described by a format of one-letter codes,
// each optionally followed by a decimal repeat count.
#include "scripting/lua/lua_extensions/pack_lua.h"

#include "core/support/byte_order.h"
#include "scripting/lua/kit/ScriptArgs.h"
#include "core/support/lua_numbers.h"

#include <lua.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine2d
{

namespace
{

// Counts beyond this saturate; no format can use more repetitions than data bytes or
// arguments anyway.
constexpr size_t kMaxCount = 0x7FFFFFFF;

struct FormatItem
{
    char code;
    size_t count;
};

// Walks a format one item at a time.
class FormatCursor
{
public:
    FormatCursor(const char* format, size_t length) : m_next(format), m_end(format + length)
    {
    }

    bool next(FormatItem& item)
    {
        if (m_next == m_end)
        {
            return false;
        }
        item.code = *m_next++;
        if (m_next == m_end || *m_next < '0' || *m_next > '9')
        {
            item.count = 1;
            return true;
        }
        item.count = 0;
        while (m_next != m_end && *m_next >= '0' && *m_next <= '9')
        {
            const size_t digit = static_cast<size_t>(*m_next++ - '0');
            item.count =
                item.count > (kMaxCount - digit) / 10 ? kMaxCount : item.count * 10 + digit;
        }
        return true;
    }

private:
    const char* m_next;
    const char* m_end;
};

// Byte size of a fixed-size code, 0 for the others.
size_t fixedSize(char code)
{
    switch (code)
    {
    case 'b':
    case 'c':
        return 1;
    case 'h':
    case 'H':
        return 2;
    case 'i':
    case 'I':
    case 'l':
    case 'L':
    case 'f':
        return 4;
    case 'd':
    case 'n':
        return 8;
    default:
        return 0;
    }
}

// Size of the length prefix of a prefixed string code, 0 for the others.
size_t prefixSize(char code)
{
    switch (code)
    {
    case 'a':
        return 4;
    case 'P':
        return 2;
    case 'p':
        return 1;
    default:
        return 0;
    }
}

bool isFormatSpacing(char code)
{
    return code == ' ' || code == ',';
}

// Updates the byte order for an order mark; false for any other code.
bool applyOrderMark(char code, bool& isBigEndian)
{
    if (code == '<' || code == '=')
    {
        isBigEndian = false;
        return true;
    }
    if (code == '>')
    {
        isBigEndian = true;
        return true;
    }
    return false;
}

// The arguments of pack and unpack. Errors count the arguments after the self of a method
// call (data:unpack(format)), as the string library does.
class PackArgs : public ScriptArgs
{
public:
    explicit PackArgs(lua_State* L)
        : ScriptArgs(L, nullptr, ArgumentCounting::kAfterSelfInMethodCalls)
    {
    }

    [[noreturn]] void failBadCode(int formatArgument, char code) const
    {
        failWith(formatArgument, lua_pushfstring(state(), "bad code `%c'", code));
    }
};

// Adds the low `size` bytes of the value. Every size comes from fixedSize or prefixSize, 1 to 8,
// so the eight bytes always hold them; the big-endian order is the little-endian bytes
// reversed, whose bounded loop lets the optimiser see that no write leaves the array.
void addUnsigned(luaL_Buffer* buffer, uint64_t value, size_t size, bool isBigEndian)
{
    unsigned char bytes[8];
    writeLittleEndian(bytes, value, size);
    const size_t count = std::min(size, sizeof bytes);
    if (isBigEndian)
    {
        std::reverse(bytes, bytes + count);
    }
    luaL_addlstring(buffer, reinterpret_cast<const char*>(bytes), count);
}

uint64_t readUnsigned(const unsigned char* bytes, size_t size, bool isBigEndian)
{
    return isBigEndian ? readBigEndian(bytes, size) : readLittleEndian(bytes, size);
}

void packNumber(const PackArgs& args, luaL_Buffer* buffer, char code, int argument,
                bool isBigEndian)
{
    const lua_Number value = args.number(argument);
    const size_t size = fixedSize(code);
    if (code == 'f')
    {
        const float single = luaNumberToFloat(value);
        uint32_t bits = 0;
        std::memcpy(&bits, &single, sizeof(bits));
        addUnsigned(buffer, bits, size, isBigEndian);
    }
    else if (code == 'd' || code == 'n')
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        addUnsigned(buffer, bits, size, isBigEndian);
    }
    else
    {
        // Integer codes keep the low bytes; signed and unsigned codes write the same bits.
        addUnsigned(buffer, luaNumberLow32Bits(value), size, isBigEndian);
    }
}

void packString(const PackArgs& args, luaL_Buffer* buffer, char code, int argument,
                bool isBigEndian)
{
    size_t length = 0;
    const char* text = args.text(argument, length);
    const size_t prefix = prefixSize(code);
    if (prefix > 0)
    {
        // A length the prefix cannot hold would corrupt the record for every reader.
        const uint64_t maxLength = (uint64_t(1) << (8 * prefix)) - 1;
        if (length > maxLength)
        {
            const int shownLength = static_cast<int>(length > INT32_MAX ? INT32_MAX : length);
            args.failWith(argument,
                          lua_pushfstring(args.state(),
                                          "string of %d bytes too long for code `%c' "
                                          "(at most %d)",
                                          shownLength, code, static_cast<int>(maxLength)));
        }
        addUnsigned(buffer, length, prefix, isBigEndian);
    }
    luaL_addlstring(buffer, text, length);
    if (code == 'z')
    {
        luaL_addchar(buffer, '\0');
    }
}

int pack(lua_State* L)
{
    const PackArgs args(L);
    size_t formatLength = 0;
    const char* format = args.text(1, formatLength);
    int argument = 2;
    bool isBigEndian = false;
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    FormatCursor cursor(format, formatLength);
    FormatItem item;
    while (cursor.next(item))
    {
        if (applyOrderMark(item.code, isBigEndian) || isFormatSpacing(item.code))
        {
            continue;
        }
        const bool isString = item.code == 'z' || item.code == 'A' || prefixSize(item.code) > 0;
        if (!isString && fixedSize(item.code) == 0)
        {
            args.failBadCode(1, item.code);
        }
        for (size_t i = 0; i < item.count; ++i, ++argument)
        {
            if (isString)
            {
                packString(args, &buffer, item.code, argument, isBigEndian);
            }
            else
            {
                packNumber(args, &buffer, item.code, argument, isBigEndian);
            }
        }
    }
    luaL_pushresult(&buffer);
    return 1;
}

// Reads the values of string.unpack. m_position never passes the data length, so every
// size check is the overflow-free "size <= bytes left".
class Unpacker
{
public:
    Unpacker(lua_State* L, const unsigned char* data, size_t length, size_t position)
        : m_state(L), m_data(data), m_length(length), m_position(position)
    {
    }

    size_t position() const
    {
        return m_position;
    }

    // Pushes the values of one repetition of the code; false, pushing nothing, when the
    // data runs out.
    bool readItem(char code, bool isBigEndian)
    {
        if (code == 'z')
        {
            return readZeroTerminated();
        }
        const size_t prefix = prefixSize(code);
        if (prefix > 0)
        {
            if (prefix > bytesLeft())
            {
                return false;
            }
            const uint64_t length = readUnsigned(m_data + m_position, prefix, isBigEndian);
            if (length > bytesLeft() - prefix)
            {
                return false;
            }
            m_position += prefix;
            return readBytes(static_cast<size_t>(length));
        }
        return readNumber(code, isBigEndian);
    }

    // One string of the given size, which may be 0.
    bool readBytes(size_t size)
    {
        if (size > bytesLeft())
        {
            return false;
        }
        luaL_checkstack(m_state, 1, "too many results to unpack");
        lua_pushlstring(m_state, reinterpret_cast<const char*>(m_data + m_position), size);
        m_position += size;
        return true;
    }

private:
    size_t bytesLeft() const
    {
        return m_length - m_position;
    }

    bool readZeroTerminated()
    {
        if (m_position >= m_length)
        {
            return false;
        }
        const void* zero = std::memchr(m_data + m_position, 0, bytesLeft());
        const size_t size = zero != nullptr
                                ? static_cast<size_t>(static_cast<const unsigned char*>(zero) -
                                                      (m_data + m_position))
                                : bytesLeft();
        readBytes(size);
        // An unterminated string ends with the data.
        m_position += m_position < m_length ? 1 : 0;
        return true;
    }

    bool readNumber(char code, bool isBigEndian)
    {
        const size_t size = fixedSize(code);
        if (size > bytesLeft())
        {
            return false;
        }
        const uint64_t bits = readUnsigned(m_data + m_position, size, isBigEndian);
        m_position += size;
        luaL_checkstack(m_state, 1, "too many results to unpack");
        lua_pushnumber(m_state, toNumber(code, bits));
        return true;
    }

    static lua_Number toNumber(char code, uint64_t bits)
    {
        switch (code)
        {
        case 'b':
            return static_cast<uint8_t>(bits);
        case 'c':
            return static_cast<int8_t>(static_cast<uint8_t>(bits));
        case 'h':
            return static_cast<int16_t>(static_cast<uint16_t>(bits));
        case 'H':
            return static_cast<uint16_t>(bits);
        case 'i':
        case 'l':
            return static_cast<int32_t>(static_cast<uint32_t>(bits));
        case 'I':
        case 'L':
            return static_cast<uint32_t>(bits);
        case 'f':
        {
            const uint32_t singleBits = static_cast<uint32_t>(bits);
            float single = 0;
            std::memcpy(&single, &singleBits, sizeof(single));
            return single;
        }
        default:
        {
            double value = 0;
            std::memcpy(&value, &bits, sizeof(value));
            return value;
        }
        }
    }

    lua_State* m_state;
    const unsigned char* m_data;
    size_t m_length;
    size_t m_position;
};

int unpack(lua_State* L)
{
    const PackArgs args(L);
    size_t dataLength = 0;
    const char* data = args.text(1, dataLength);
    size_t formatLength = 0;
    const char* format = args.text(2, formatLength);
    const lua_Number init = args.optNumber(3, 1);
    lua_settop(L, 3);
    // A start before the data or past its end reads nothing and returns the start as given.
    if (!(init >= 1 && init <= static_cast<lua_Number>(dataLength) + 1))
    {
        lua_pushnumber(L, init);
        return 1;
    }
    const int positionIndex = 4;
    lua_pushnil(L);
    Unpacker unpacker(L, reinterpret_cast<const unsigned char*>(data), dataLength,
                      static_cast<size_t>(init) - 1);
    bool isBigEndian = false;
    FormatCursor cursor(format, formatLength);
    FormatItem item;
    bool hasData = true;
    while (hasData && cursor.next(item))
    {
        if (applyOrderMark(item.code, isBigEndian) || isFormatSpacing(item.code))
        {
            continue;
        }
        if (item.code == 'A')
        {
            // The count of A is the string size, not a repetition.
            hasData = unpacker.readBytes(item.count);
            continue;
        }
        if (item.code != 'z' && prefixSize(item.code) == 0 && fixedSize(item.code) == 0)
        {
            args.failBadCode(2, item.code);
        }
        for (size_t i = 0; hasData && i < item.count; ++i)
        {
            hasData = unpacker.readItem(item.code, isBigEndian);
        }
    }
    lua_pushnumber(L, static_cast<lua_Number>(unpacker.position()) + 1);
    lua_replace(L, positionIndex);
    return lua_gettop(L) - positionIndex + 1;
}

const ScriptFunction kPackFunctions[] = {
    {"pack", pack},
    {"unpack", unpack},
};

} // namespace

int openPackModule(lua_State* L)
{
    registerLibrary(L, LUA_STRLIBNAME, kPackFunctions, FunctionNaming::kNamed);
    lua_pop(L, 1);
    return 0;
}

} // namespace engine2d
