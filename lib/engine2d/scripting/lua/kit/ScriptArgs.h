#pragma once

#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/script_functions.h"
#include "core/support/lua_numbers.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// How a failure numbers the arguments: as given, or, when the function was called as a
// method, counting after its self (so the self is #0: "calling '<f>' on bad self").
enum class ArgumentCounting
{
    kAsGiven,
    kAfterSelfInMethodCalls,
};

// The arguments of one call of a script function in the Lua library's terms, checked and
// converted. A value of the wrong type raises "bad argument #<n> to '<function>' (<expected>
// expected, got <what>)" naming the function as registered, whatever name the script called
// it by: the given name, or with none the running named closure's. What a missing value means
// is up to each function; the opt forms read one as their default. An area adds its own value
// kinds in a derived class and may word the values it knows in describeValue.
class ScriptArgs
{
public:
    explicit ScriptArgs(lua_State* L, const char* function = nullptr,
                        ArgumentCounting counting = ArgumentCounting::kAsGiven)
        : m_state(L), m_function(function), m_counting(counting)
    {
    }
    virtual ~ScriptArgs() = default;

    lua_State* state() const
    {
        return m_state;
    }
    const char* function() const
    {
        return m_function != nullptr ? m_function : functionName(m_state);
    }

    // True when the argument is absent or nil.
    bool isMissing(int index) const
    {
        return lua_isnoneornil(m_state, index);
    }

    // A number (a numeric string too).
    double number(int index) const
    {
        if (lua_type(m_state, index) != LUA_TNUMBER && !lua_isnumber(m_state, index))
        {
            fail(index, "number");
        }
        return lua_tonumber(m_state, index);
    }
    double optNumber(int index, double fallback) const
    {
        return isMissing(index) ? fallback : number(index);
    }
    // A number as a float; beyond the float range an infinity.
    float real(int index) const
    {
        return luaNumberToFloat(number(index));
    }
    // A number as lua_tointeger reads it.
    lua_Integer integer(int index) const
    {
        number(index);
        return lua_tointeger(m_state, index);
    }
    lua_Integer optInteger(int index, lua_Integer fallback) const
    {
        return isMissing(index) ? fallback : integer(index);
    }
    // A number truncated toward zero and wrapped to 32 bits, so that 4294967295 and -1 give
    // the same bits; NaN and infinities give 0.
    int32_t int32(int index) const
    {
        return static_cast<int32_t>(luaNumberLow32Bits(number(index)));
    }
    int32_t optInt32(int index, int32_t fallback) const
    {
        return isMissing(index) ? fallback : int32(index);
    }
    uint32_t uint32(int index) const
    {
        return static_cast<uint32_t>(int32(index));
    }

    // A string (numbers are taken as their text); the bytes live as long as the value.
    const char* text(int index, size_t& size) const
    {
        if (!lua_isstring(m_state, index))
        {
            fail(index, "string");
        }
        return lua_tolstring(m_state, index, &size);
    }
    const char* text(int index) const
    {
        size_t size = 0;
        return text(index, size);
    }
    // fallback (its size left as it was) for a missing argument.
    const char* optText(int index, size_t& size, const char* fallback) const
    {
        return isMissing(index) ? fallback : text(index, size);
    }

    // A boolean, present.
    bool boolean(int index) const
    {
        if (!lua_isboolean(m_state, index))
        {
            fail(index, "boolean");
        }
        return lua_toboolean(m_state, index) != 0;
    }
    // A flag: read only when the argument is a boolean, anything else gives the fallback.
    bool flag(int index, bool fallback) const
    {
        return lua_isboolean(m_state, index) ? lua_toboolean(m_state, index) != 0 : fallback;
    }

    // An object of the tolua type (or a derived one); null for a missing argument when
    // nilAllowed. The expected name in the error is the type's.
    template <typename T>
    T* toluaObject(int index, const char* type, bool nilAllowed = false) const
    {
        if (nilAllowed && isMissing(index))
        {
            return nullptr;
        }
        tolua_Error error;
        if (!tolua_isusertype(m_state, index, type, 0, &error))
        {
            fail(index, type);
        }
        return static_cast<T*>(tolua_tousertype(m_state, index, nullptr));
    }

    // The object of a Lua-owned userdata of the class (pushOwned); a value of another kind,
    // or one whose object was collected, fails naming the class.
    template <typename T> T* owned(int index, const char* className) const
    {
        T* object = ownedObject<T>(m_state, index, className);
        if (object == nullptr)
        {
            fail(index, className);
        }
        return object;
    }
    // Argument 1 as such an object: another value fails naming the class, an object already
    // collected raises the self error.
    template <typename T> T* ownedSelf(const char* className) const
    {
        if (isCollectedOwned(m_state, 1, className))
        {
            failSelf();
        }
        return owned<T>(1, className);
    }

    // The object of a handle (pushHandle) when it is a T; null for a missing argument when
    // nilAllowed. Any other value, a released handle or an object of another class fails
    // with the expected name.
    template <typename T>
    T* handle(int index, const char* expected, bool nilAllowed = false) const
    {
        if (nilAllowed && isMissing(index))
        {
            return nullptr;
        }
        T* object = dynamic_cast<T*>(handleObject(m_state, index));
        if (object == nullptr)
        {
            fail(index, expected);
        }
        return object;
    }
    // Argument 1 as a handle: a released one raises the self error. One look-up on success:
    // the released case is told apart only once the object is missing.
    template <typename T> T* handleSelf(const char* expected) const
    {
        T* object = dynamic_cast<T*>(handleObject(m_state, 1));
        if (object == nullptr)
        {
            if (isReleasedHandle(m_state, 1))
            {
                failSelf();
            }
            fail(1, expected);
        }
        return object;
    }

    // A value userdata of the type (pushValue); anything else fails naming the type.
    template <typename T> T* value(int index, const char* typeName) const
    {
        void* stored = luaL_testudata(m_state, index, typeName);
        if (stored == nullptr)
        {
            fail(index, typeName);
        }
        return static_cast<T*>(stored);
    }

    // A function stored as a script handler (storeScriptHandler); anything else fails.
    int handler(int index) const;

    // Raise "bad argument #<index> to '<function>' (<detail>)", the first with the detail
    // "<expected> expected, got <describeValue(index)>".
    [[noreturn]] void fail(int index, const char* expected) const;
    [[noreturn]] void failWith(int index, const char* detail) const;
    // Raise "invalid 'self' in function '<function>'".
    [[noreturn]] void failSelf() const;

protected:
    // What a failure calls the value at the index: its Lua type name, unless the area knows
    // a better word for its own values.
    virtual const char* describeValue(int index) const;

private:
    int shownIndex(int index) const;

    lua_State* m_state;
    const char* m_function;
    ArgumentCounting m_counting;
};

} // namespace engine2d
