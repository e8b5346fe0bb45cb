#include "services/crypto/SGCrypto.h"
#include "services/lua/extra_lua_parts.h"
#include "scripting/lua/tolua_arg_check.h"

#include <lua.hpp>
#include <tolua++.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace engine2d
{

namespace
{

using extra::SGCrypto;

// A string argument cut to the length the script gives, never past the string's own end; nil
// is an empty string.
std::string_view bytesArg(lua_State* L, int index, int lengthIndex)
{
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    if (text == nullptr)
    {
        return {};
    }
    if (lengthIndex != 0)
    {
        const lua_Number wanted = lua_tonumber(L, lengthIndex);
        size = wanted > 0 ? std::min(size, static_cast<size_t>(wanted)) : 0;
    }
    return std::string_view(text, size);
}

// The service's result as the call's one value: the string, or nil.
int pushResult(lua_State* L, const std::optional<std::string>& result)
{
    lua_settop(L, 0);
    if (result)
    {
        lua_pushlstring(L, result->data(), result->size());
    }
    else
    {
        lua_pushnil(L);
    }
    return 1;
}

int getAES256KeyLength(lua_State* L)
{
    requireToluaArgs(L, "SGCrypto", true, "getAES256KeyLength", "");
    lua_pushnumber(L, SGCrypto::getAES256KeyLength());
    return 1;
}

// The four cipher functions share one argument list: text, length, key, key length.
template <std::optional<std::string> (*Cipher)(std::string_view, std::string_view)>
int cipher(lua_State* L, const char* name)
{
    requireToluaArgs(L, "SGCrypto", true, name, "snsn");
    return pushResult(L, Cipher(bytesArg(L, 2, 3), bytesArg(L, 4, 5)));
}

int encryptAES256(lua_State* L)
{
    return cipher<SGCrypto::encryptAES256>(L, "encryptAES256");
}

int decryptAES256(lua_State* L)
{
    return cipher<SGCrypto::decryptAES256>(L, "decryptAES256");
}

int encryptXXTEA(lua_State* L)
{
    return cipher<SGCrypto::encryptXXTEA>(L, "encryptXXTEA");
}

int decryptXXTEA(lua_State* L)
{
    return cipher<SGCrypto::decryptXXTEA>(L, "decryptXXTEA");
}

int encodeBase64(lua_State* L)
{
    requireToluaArgs(L, "SGCrypto", true, "encodeBase64", "sn");
    return pushResult(L, SGCrypto::encodeBase64(bytesArg(L, 2, 3)));
}

int decodeBase64(lua_State* L)
{
    requireToluaArgs(L, "SGCrypto", true, "decodeBase64", "s");
    return pushResult(L, SGCrypto::decodeBase64(bytesArg(L, 2, 0)));
}

int md5(lua_State* L)
{
    requireToluaArgs(L, "SGCrypto", true, "MD5", "sb");
    const bool raw = lua_toboolean(L, 3) != 0;
    return pushResult(L, SGCrypto::MD5(bytesArg(L, 2, 0), raw));
}

int md5File(lua_State* L)
{
    requireToluaArgs(L, "SGCrypto", true, "MD5File", "s");
    const char* path = lua_tostring(L, 2);
    return pushResult(L, SGCrypto::MD5File(path != nullptr ? path : ""));
}

} // namespace

void registerCryptoFunctions(lua_State* L)
{
    tolua_function(L, "getAES256KeyLength", getAES256KeyLength);
    tolua_function(L, "encryptAES256", encryptAES256);
    tolua_function(L, "decryptAES256", decryptAES256);
    tolua_function(L, "encryptXXTEA", encryptXXTEA);
    tolua_function(L, "decryptXXTEA", decryptXXTEA);
    tolua_function(L, "encodeBase64", encodeBase64);
    tolua_function(L, "decodeBase64", decodeBase64);
    tolua_function(L, "MD5", md5);
    tolua_function(L, "MD5File", md5File);
}

} // namespace engine2d
