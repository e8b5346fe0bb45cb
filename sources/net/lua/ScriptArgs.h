#pragma once

#include "net/OctetsStream.h"
#include "net/lua/netio_octets.h"

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace netio
{

// The arguments of one call of a network script function, checked and converted. A value of
// the wrong type raises the Lua error "bad argument #<n> to '<function>' (<type> expected,
// got <type>)"; what a missing value means is up to each function.
class ScriptArgs
{
public:
    ScriptArgs(lua_State* L, const char* function) : m_state(L), m_function(function)
    {
    }

    lua_State* state() const
    {
        return m_state;
    }
    const char* function() const
    {
        return m_function;
    }

    // True when the argument is absent or nil.
    bool isMissing(int index) const;
    // The live stream a handle argument points at; null for anything else, which the
    // functions ignore.
    GNET::Marshal::OctetsStream* stream(int index) const;
    double number(int index) const;
    // A number truncated toward zero and wrapped to 32 bits, so that 4294967295 and -1 give
    // the same bits; NaN and infinities give 0.
    int32_t int32(int index) const;
    uint32_t uint32(int index) const;
    // A string (numbers are taken as their text); the bytes live as long as the value.
    const char* text(int index, size_t& size) const;
    // A NetIOOctets block; false when the argument is missing.
    bool octets(int index, OctetsView& view) const;
    // Raise "bad argument #<index> to '<function>' (<detail>)", the first with the detail
    // "<expected> expected, got <type of the value>".
    [[noreturn]] void fail(int index, const char* expected) const;
    [[noreturn]] void failWith(int index, const char* detail) const;

private:
    lua_State* m_state;
    const char* m_function;
};

// One global function of the network module. The body runs guarded: C++ exceptions become
// Lua errors naming the function, and a failed read says so.
struct ScriptFunction
{
    const char* name;
    int (*body)(ScriptArgs& args);
};

} // namespace netio
