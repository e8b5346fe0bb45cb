#include "app/lua/file_octets_stream_lua.h"

#include "app/FileOctetsStream.h"
#include "scripting/lua/Luna.h"
#include "scripting/lua/ScriptArgs.h"
#include "scripting/lua/lua_numbers.h"
#include "scripting/lua/tolua_arg_check.h"

using engine2d::Luna;

namespace
{

constexpr const char* kClassName = "FileOctetsStream";

} // namespace

// The class itself (metatable, constructor, __tostring, __gc); its methods are added by
// registerFileOctetsStream, each checking its own self by name.
template <> struct engine2d::LunaTraits<FileOctetsStream>
{
    static constexpr const char* kClassName = ::kClassName;
    static const Luna<FileOctetsStream>::MethodEntry kMethods[];

    // (name or nil, offset = 0); a name may be a number, as in any string argument.
    static FileOctetsStream* construct(lua_State* L)
    {
        const engine2d::ScriptArgs args(L, "new");
        size_t size = 0;
        const char* name = args.isMissing(1) ? nullptr : args.text(1, size);
        const auto offset = args.isMissing(2) ? 0u : engine2d::luaNumberTo<uint32_t>(args.number(2));
        return new FileOctetsStream(name, offset);
    }
};

const Luna<FileOctetsStream>::MethodEntry engine2d::LunaTraits<FileOctetsStream>::kMethods[] = {
    {nullptr, nullptr},
};

namespace
{

using StreamRead = int (*)(lua_State* L, FileOctetsStream& stream);

struct StreamMethod
{
    const char* name;
    StreamRead read;
};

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

const StreamMethod kMethods[] = {
    {"unmarshal_int8", pushNumber<int8_t, &FileOctetsStream::unmarshal_int8>},
    {"unmarshal_int16", pushNumber<int16_t, &FileOctetsStream::unmarshal_int16>},
    {"unmarshal_int32", pushNumber<int32_t, &FileOctetsStream::unmarshal_int32>},
    {"unmarshal_float", pushNumber<float, &FileOctetsStream::unmarshal_float>},
    {"unmarshal_double", pushNumber<double, &FileOctetsStream::unmarshal_double>},
    {"unmarshal_bool", unmarshalBool},
    {"unmarshal_string", unmarshalString},
    {"uncompact_uint32", pushNumber<uint32_t, &FileOctetsStream::uncompact_uint32>},
};

// A method's self must be a stream userdata (a type error naming the class otherwise) whose
// stream __gc has not deleted yet.
int callMethod(lua_State* L)
{
    const auto* method = static_cast<const StreamMethod*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto** slot = static_cast<FileOctetsStream**>(luaL_testudata(L, 1, kClassName));
    if (slot == nullptr)
    {
        engine2d::ScriptArgs(L, method->name).fail(1, kClassName);
    }
    if (*slot == nullptr)
    {
        engine2d::raiseSelfError(L, method->name);
    }
    return method->read(L, **slot);
}

} // namespace

namespace app
{

int registerFileOctetsStream(lua_State* L)
{
    Luna<FileOctetsStream>::Register(L);
    lua_getglobal(L, kClassName);
    for (const StreamMethod& method : kMethods)
    {
        lua_pushlightuserdata(L, const_cast<StreamMethod*>(&method));
        lua_pushcclosure(L, callMethod, 1);
        lua_setfield(L, -2, method.name);
    }
    lua_pop(L, 1);
    return 0;
}

} // namespace app
