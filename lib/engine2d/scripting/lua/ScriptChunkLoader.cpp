/*
 * Turns raw script bytes into a Lua chunk, with optional decryption in front. Signed data is
 * copied and decrypted, anything that then looks like bytecode is checked, and the result goes to
 * Lua's buffer loader. Each failure leaves one message on the stack and returns a non-zero status,
 * so callers handle them all alike.
 */
#include "scripting/lua/ScriptChunkLoader.h"

#include "core/support/framed_xxtea.h"
#include "scripting/lua/bytecode_check.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace engine2d
{

namespace
{

// The first byte of LuaJIT bytecode.
constexpr unsigned char kBytecodeEscape = 0x1B;

} // namespace

bool ScriptChunkLoader::setCipherKeyAndSign(const char* key, int keyLength, const char* sign,
                                            int signLength)
{
    // Clearing first means that a rejected call also drops the earlier key and sign.
    clearCipherKeyAndSign();
    if (key == nullptr || keyLength <= 0 || sign == nullptr || signLength <= 0)
    {
        return false;
    }
    m_key.assign(key, key + keyLength);
    m_sign.assign(sign, sign + signLength);
    m_isCipherEnabled = true;
    return true;
}

void ScriptChunkLoader::clearCipherKeyAndSign()
{
    m_key.clear();
    m_sign.clear();
    m_isCipherEnabled = false;
}

bool ScriptChunkLoader::isCipherEnabled() const
{
    return m_isCipherEnabled;
}

bool ScriptChunkLoader::decryptSignedData(ByteBuffer& data) const
{
    if (!isSigned(data.data(), data.size()))
    {
        return false;
    }
    // The sign's size is passed as the offset where the encrypted part begins.
    xxteaDecryptInPlace(data, m_sign.size(), m_key.data(), static_cast<uint32_t>(m_key.size()));
    return true;
}

bool ScriptChunkLoader::isSigned(const unsigned char* data, size_t length) const
{
    // The length is tested before the comparison so that short data is not read past its end: with
    // a 4-byte sign, 3 bytes never match.
    return m_isCipherEnabled && data != nullptr && length >= m_sign.size() &&
           std::memcmp(data, m_sign.data(), m_sign.size()) == 0;
}

int ScriptChunkLoader::load(lua_State* L, const ScriptChunkLoader* loader, const char* bytes,
                            size_t length, const char* chunkName)
{
    // Declared outside the block because bytes may point into it until the buffer loader has
    // returned.
    ByteBuffer decrypted;
    if (loader != nullptr &&
        loader->isSigned(reinterpret_cast<const unsigned char*>(bytes), length))
    {
        // The caller's bytes are not ours to overwrite: the copy is decrypted where it lies.
        decrypted = ByteBuffer::allocate(length);
        if (!decrypted.empty())
        {
            std::memcpy(decrypted.data(), bytes, length);
            loader->decryptSignedData(decrypted);
        }
        // Covers both a copy that got no buffer and a decryption that emptied it.
        if (decrypted.empty())
        {
            lua_pushfstring(L, "%s: signed data does not decrypt", chunkName);
            return LUA_ERRSYNTAX;
        }
        bytes = decrypted.chars();
        length = decrypted.size();
    }
    // LuaJIT takes data that begins with the escape byte for bytecode and trusts it.
    if (length > 0 && static_cast<unsigned char>(bytes[0]) == kBytecodeEscape)
    {
        const char* problem =
            findBytecodeProblem(reinterpret_cast<const unsigned char*>(bytes), length);
        if (problem != nullptr)
        {
            lua_pushfstring(L, "%s: bad bytecode: %s", chunkName, problem);
            return LUA_ERRSYNTAX;
        }
    }
    return luaL_loadbuffer(L, bytes, length, chunkName);
}

} // namespace engine2d
