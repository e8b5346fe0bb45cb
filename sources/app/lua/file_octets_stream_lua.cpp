#include "app/lua/file_octets_stream_lua.h"

#include "app/FileOctetsStream.h"
#include "scripting/lua/kit/binding_kit.h"

#include <memory>
#include <string>

using engine2d::ScriptArgs;

namespace
{

constexpr char kClassName[] = "FileOctetsStream";

// FileOctetsStream(name or nil, offset = 0); a name may be a number, as in any string argument.
int newStream(lua_State* L)
{
    return engine2d::runGuarded(
        L, kClassName,
        [L]
        {
            const ScriptArgs args(L, "new");
            size_t size = 0;
            const char* name = args.optText(1, size, nullptr);
            const auto offset =
                args.isMissing(2) ? 0u : engine2d::luaNumberTo<uint32_t>(args.number(2));
            engine2d::pushOwned(L, std::make_unique<FileOctetsStream>(name, offset), kClassName);
            return 1;
        });
}

// A method's self must be a stream (an argument error naming the class otherwise) that its
// __gc has not deleted yet (the self error). Errors name the method as registered.
FileOctetsStream* self(lua_State* L)
{
    return ScriptArgs(L).ownedSelf<FileOctetsStream>(kClassName);
}

template <typename Value, Value (FileOctetsStream::*read)()> int pushNumber(lua_State* L)
{
    lua_pushnumber(L, static_cast<lua_Number>((self(L)->*read)()));
    return 1;
}

int unmarshalBool(lua_State* L)
{
    lua_pushboolean(L, self(L)->unmarshal_bool() ? 1 : 0);
    return 1;
}

int unmarshalString(lua_State* L)
{
    const std::string text = self(L)->unmarshal_string();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

const engine2d::ScriptFunction kMethods[] = {
    {"unmarshal_int8", pushNumber<int8_t, &FileOctetsStream::unmarshal_int8>},
    {"unmarshal_int16", pushNumber<int16_t, &FileOctetsStream::unmarshal_int16>},
    {"unmarshal_int32", pushNumber<int32_t, &FileOctetsStream::unmarshal_int32>},
    {"unmarshal_float", pushNumber<float, &FileOctetsStream::unmarshal_float>},
    {"unmarshal_double", pushNumber<double, &FileOctetsStream::unmarshal_double>},
    {"unmarshal_bool", unmarshalBool},
    {"unmarshal_string", unmarshalString},
    {"uncompact_uint32", pushNumber<uint32_t, &FileOctetsStream::uncompact_uint32>},
};

} // namespace

namespace app
{

int registerFileOctetsStream(lua_State* L)
{
    engine2d::registerMetatableClass(L, {kClassName, engine2d::MetatableKind::kOwned, kMethods,
                                         engine2d::FunctionNaming::kNamed, nullptr, newStream});
    return 0;
}

} // namespace app
