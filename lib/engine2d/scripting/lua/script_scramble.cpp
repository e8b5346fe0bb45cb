/*
 * Converts script bytes in place between bytecode and its stored form, with one tail pass shared
 * by both directions.
 */
#include "scripting/lua/script_scramble.h"

namespace engine2d
{

namespace
{

constexpr size_t kSignatureLength = sizeof(kLuaJitSignature);

void xorTail(unsigned char* data, size_t length)
{
    // XOR with the same key undoes itself: 0x41 becomes 0x2A, and 0x2A becomes 0x41 again.
    for (size_t i = kSignatureLength; i < length; ++i)
    {
        data[i] ^= kScriptScrambleKey;
    }
}

} // namespace

void descrambleScript(unsigned char* data, size_t length)
{
    if (length < kSignatureLength)
    {
        return;
    }
    for (size_t i = 0; i < kSignatureLength; ++i)
    {
        data[i] = kLuaJitSignature[i];
    }
    xorTail(data, length);
}

void scrambleScript(unsigned char* data, size_t length)
{
    if (length < kSignatureLength)
    {
        return;
    }
    for (size_t i = 0; i < kSignatureLength; ++i)
    {
        // The first byte, 0x1B, is stored as 0x70.
        data[i] = kLuaJitSignature[i] ^ kScriptScrambleKey;
    }
    xorTail(data, length);
}

} // namespace engine2d
