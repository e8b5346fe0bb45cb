#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <vector>

struct lua_State;

namespace engine2d
{

// Loads script chunks into a Lua state: data that begins with the sign is descrambled with the
// key first, bytecode is checked before Lua trusts it, then the buffer loader reads the chunk.
// Holds copies of the key and the sign of the scrambled scripts. Main thread only.
class ScriptChunkLoader
{
public:
    // Keeps copies of the key and the sign when all are given, enabling the decryption of
    // data that begins with the sign; returns whether it is enabled.
    bool setCipherKeyAndSign(const char* key, int keyLength, const char* sign, int signLength);
    void clearCipherKeyAndSign();
    bool isCipherEnabled() const;

    // When the cipher is enabled and the data begins with the sign, decrypts the rest in place
    // (the plaintext replaces the data) and returns true; otherwise returns false and the data
    // is left as it was. Data that begins with the sign but does not decrypt is left empty.
    bool decryptSignedData(ByteBuffer& data) const;

    // Loads a chunk with the buffer loader, decrypting signed data first when a loader is
    // given and has the cipher enabled. 0 with the chunk on the stack, else the loader's
    // status with the message on the stack.
    static int load(lua_State* L, const ScriptChunkLoader* loader, const char* bytes,
                    size_t length, const char* chunkName);

private:
    // Whether the cipher is enabled and the data begins with the sign.
    bool isSigned(const unsigned char* data, size_t length) const;

    bool m_isCipherEnabled = false;
    std::vector<unsigned char> m_key;
    std::vector<unsigned char> m_sign;
};

} // namespace engine2d
