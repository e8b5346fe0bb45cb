#pragma once

#include <cstddef>

namespace engine2d
{

// Largest bytecode dump the script host loads; the check refuses longer ones, which also
// keeps LuaJIT's size arithmetic far from overflowing.
constexpr size_t kMaxBytecodeBytes = 64u * 1024u * 1024u;

// LuaJIT reads a bytecode dump trusting the counts and lengths inside it, so a damaged or
// forged dump makes it read and write past its buffers. This walks the dump's framing as
// LuaJIT will (header, prototypes, constants, debug information) and checks that every
// count and length stays inside the data. It does not check the instructions themselves.
// Returns null for a well-framed dump, else a short description of the first problem.
const char* findBytecodeProblem(const unsigned char* data, size_t length);

} // namespace engine2d
