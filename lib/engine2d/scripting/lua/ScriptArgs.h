#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace engine2d
{

// The arguments of one call of a script function, checked and converted. A value of the
// wrong type raises the Lua error "bad argument #<n> to '<function>' (<type> expected, got
// <type>)" naming the function as registered, whatever name the script called it by; what a
// missing value means is up to each function. An area adds its own argument kinds in a
// derived class.
class ScriptArgs
{
public:
    ScriptArgs(lua_State* L, const char* function) : m_state(L), m_function(function)
    {
    }
    virtual ~ScriptArgs() = default;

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
    double number(int index) const;
    // A number truncated toward zero and wrapped to 32 bits, so that 4294967295 and -1 give
    // the same bits; NaN and infinities give 0.
    int32_t int32(int index) const;
    uint32_t uint32(int index) const;
    // A string (numbers are taken as their text); the bytes live as long as the value.
    const char* text(int index, size_t& size) const;
    // Raise "bad argument #<index> to '<function>' (<detail>)", the first with the detail
    // "<expected> expected, got <describeValue(index)>".
    [[noreturn]] void fail(int index, const char* expected) const;
    [[noreturn]] void failWith(int index, const char* detail) const;

protected:
    // What a failure calls the value at the index: its Lua type name, unless the area knows
    // a better word for its own values.
    virtual const char* describeValue(int index) const;

private:
    lua_State* m_state;
    const char* m_function;
};

} // namespace engine2d
