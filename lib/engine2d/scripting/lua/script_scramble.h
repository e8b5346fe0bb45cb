#pragma once

#include <cstddef>

namespace engine2d
{

// Scripts in the paks and under "res/scripts" are stored as LuaJIT bytecode whose first three
// bytes are overwritten and whose later bytes are XOR-ed with this key. The script scrambler
// tool and the module searcher both use it; changing it makes every stored script unloadable.
constexpr unsigned char kScriptScrambleKey = 0x6B;

// The first bytes of every LuaJIT bytecode dump: escape, 'L', 'J'.
constexpr unsigned char kLuaJitSignature[3] = {0x1B, 0x4C, 0x4A};

// Restores stored script bytes in place. Data of 3 bytes or more starts with the LuaJIT
// signature afterwards, whatever the stored first bytes held; every byte from the fourth on is
// XOR-ed with kScriptScrambleKey; data of 2 bytes or less is left as it is.
void descrambleScript(unsigned char* data, size_t length);

// The counterpart for bytecode: the stored first bytes are the signature XOR-ed with the key,
// so that stored scripts do not show the bytecode signature.
void scrambleScript(unsigned char* data, size_t length);

} // namespace engine2d
