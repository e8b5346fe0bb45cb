/*
 * Exposes the crypto service to Lua as functions of one class table. Each wrapper describes its
 * expected arguments, reads them from the stack as views, calls the service and hands the result
 * to pushResult. Stack slot 1 holds the class table, so script arguments start at slot 2.
 */
#include "services/crypto/SGCrypto.h"
#include "services/lua/extra_lua_parts.h"
#include "scripting/lua/kit/binding_kit.h"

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
    // The size comes from Lua, so zero bytes inside binary data do not shorten it. The view points
    // into Lua's string and must be used while that value is still on the stack.
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    if (text == nullptr)
    {
        return {};
    }
    if (lengthIndex != 0)
    {
        const lua_Number wanted = lua_tonumber(L, lengthIndex);
        // For "abcdef", a length of 4 gives "abcd", 10 gives all six bytes, and 0 or -1 gives an
        // empty view. The sign is tested first because converting a negative number to size_t is
        // undefined.
        size = wanted > 0 ? std::min(size, static_cast<size_t>(wanted)) : 0;
    }
    return std::string_view(text, size);
}

// The service's result as the call's one value: the string, or nil.
int pushResult(lua_State* L, const std::optional<std::string>& result)
{
    // Dropping the arguments is fine here: the service has already run, and its result owns its
    // bytes.
    lua_settop(L, 0);
    if (result)
    {
        // The explicit size keeps embedded zeros, such as the one that ends encoded Base64.
        lua_pushlstring(L, result->data(), result->size());
    }
    else
    {
        lua_pushnil(L);
    }
    return 1;
}

// Shared by the registration and the first-argument checks, so both use the same spelling.
constexpr char kCryptoClass[] = "SGCrypto";

int getAES256KeyLength(lua_State* L)
{
    ToluaArgs(L, "getAES256KeyLength").classTable(kCryptoClass).require();
    lua_pushnumber(L, SGCrypto::getAES256KeyLength());
    return 1;
}

// The four cipher functions share one argument list: text, length, key, key length.
template <std::optional<std::string> (*Cipher)(std::string_view, std::string_view)>
int cipher(lua_State* L, const char* name)
{
    ToluaArgs(L, name).classTable(kCryptoClass).string().number().string().number().require();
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
    ToluaArgs(L, "encodeBase64").classTable(kCryptoClass).string().number().require();
    return pushResult(L, SGCrypto::encodeBase64(bytesArg(L, 2, 3)));
}

int decodeBase64(lua_State* L)
{
    ToluaArgs(L, "decodeBase64").classTable(kCryptoClass).string().require();
    // Index 0 means there is no length argument, so the whole string is taken.
    return pushResult(L, SGCrypto::decodeBase64(bytesArg(L, 2, 0)));
}

int md5(lua_State* L)
{
    ToluaArgs(L, "MD5").classTable(kCryptoClass).string().boolean().require();
    const bool raw = lua_toboolean(L, 3) != 0;
    return pushResult(L, SGCrypto::MD5(bytesArg(L, 2, 0), raw));
}

int md5File(lua_State* L)
{
    // Kept as a named object because the path is read through it after the check.
    ToluaArgs args(L, "MD5File");
    args.classTable(kCryptoClass).string().require();
    return pushResult(L, SGCrypto::MD5File(args.textAt(2, "")));
}

// The strings are the names scripts call, so changing one breaks those scripts.
const ScriptFunction kFunctions[] = {
    {"getAES256KeyLength", getAES256KeyLength},
    {"encryptAES256", encryptAES256},
    {"decryptAES256", decryptAES256},
    {"encryptXXTEA", encryptXXTEA},
    {"decryptXXTEA", decryptXXTEA},
    {"encodeBase64", encodeBase64},
    {"decodeBase64", decodeBase64},
    {"MD5", md5},
    {"MD5File", md5File},
};

} // namespace

void registerCryptoClass(lua_State* L)
{
    registerToluaClass(L, {kCryptoClass, "", nullptr, kFunctions, {}});
}

} // namespace engine2d
