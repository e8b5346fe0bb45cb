#include "app/lua/file_octets_stream_lua.h"

#include "app/FileOctetsStream.h"
#include "scripting/lua/Luna.h"
#include "scripting/lua/lua_numbers.h"

using engine2d::Luna;

template <> struct engine2d::LunaTraits<FileOctetsStream>
{
    static constexpr const char* kClassName = "FileOctetsStream";
    static const Luna<FileOctetsStream>::MethodEntry kMethods[];

    static FileOctetsStream* construct(lua_State* L)
    {
        const char* name = lua_isnoneornil(L, 1) ? nullptr : luaL_checkstring(L, 1);
        const auto offset = engine2d::luaNumberTo<uint32_t>(luaL_optnumber(L, 2, 0));
        return new FileOctetsStream(name, offset);
    }
};

namespace
{

template <typename Value, Value (FileOctetsStream::*read)()>
int pushNumber(lua_State* L, FileOctetsStream& stream)
{
    lua_pushnumber(L, static_cast<lua_Number>((stream.*read)()));
    return 1;
}

int unmarshalBool(lua_State* L, FileOctetsStream& stream)
{
    lua_pushboolean(L, stream.unmarshal_bool() ? 1 : 0);
    return 1;
}

int unmarshalString(lua_State* L, FileOctetsStream& stream)
{
    const std::string text = stream.unmarshal_string();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

} // namespace

const Luna<FileOctetsStream>::MethodEntry engine2d::LunaTraits<FileOctetsStream>::kMethods[] = {
    {"unmarshal_int8", pushNumber<int8_t, &FileOctetsStream::unmarshal_int8>},
    {"unmarshal_int16", pushNumber<int16_t, &FileOctetsStream::unmarshal_int16>},
    {"unmarshal_int32", pushNumber<int32_t, &FileOctetsStream::unmarshal_int32>},
    {"unmarshal_float", pushNumber<float, &FileOctetsStream::unmarshal_float>},
    {"unmarshal_double", pushNumber<double, &FileOctetsStream::unmarshal_double>},
    {"unmarshal_bool", unmarshalBool},
    {"unmarshal_string", unmarshalString},
    {"uncompact_uint32", pushNumber<uint32_t, &FileOctetsStream::uncompact_uint32>},
    {nullptr, nullptr},
};

namespace app
{

int registerFileOctetsStream(lua_State* L)
{
    Luna<FileOctetsStream>::Register(L);
    return 0;
}

} // namespace app
