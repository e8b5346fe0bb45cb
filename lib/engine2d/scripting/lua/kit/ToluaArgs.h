#pragma once

#include "core/support/lua_numbers.h"
#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/checked_reads.h"
#include "scripting/lua/kit/script_functions.h"
#include "scripting/lua/kit/script_readiness.h"
#include "scripting/lua/kit/tolua_inline_checks.h"
#include "scripting/lua/tolua_fix.h"

#include <tolua++.h>

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// One argument shape of a function in the generated bindings' terms: each step checks the
// next argument through the tolua runtime and the first failure's record is kept. matches()
// ends the shape (nothing may follow). A function with overloads tries its shapes in order,
// starting each after the first with next(), and when none matches raises the last failure:
//
//     ToluaArgs args(L, "create");
//     if (args.classTable("Deck").string().matches()) { ... }
//     if (args.next().classTable("Deck").number().matches()) { ... }
//     return args.fail();
//
// A null function name stands for the running named closure's registered name. Checks keep
// no heap and build no string; only a failure formats its message.
class ToluaArgs
{
public:
    ToluaArgs(lua_State* L, const char* function) : m_state(L), m_function(function)
    {
    }

    // Argument 1, an object of the type. A method whose self passes the check but holds no
    // object (nil, or the value of an object the engine destroyed) raises the self error once
    // the shape matches; selfOrNull lets such a self through for functions that take it
    // silently.
    ToluaArgs& self(const char* type)
    {
        m_selfRule = SelfRule::kRequired;
        return step(tolua_isusertype(m_state, m_next, type, 0, &m_error));
    }
    ToluaArgs& selfOrNull(const char* type)
    {
        m_selfRule = SelfRule::kMayBeNull;
        return step(tolua_isusertype(m_state, m_next, type, 0, &m_error));
    }
    // Argument 1, the class table of the type (functions called with a dot or colon on it).
    ToluaArgs& classTable(const char* type)
    {
        return step(tolua_isusertable(m_state, m_next, type, 0, &m_error));
    }

    // The runtime's checks: an optional argument may be absent; a present nil passes the
    // boolean and string checks, as the runtime has it.
    ToluaArgs& number(bool optional = false)
    {
        return step(m_passed && isNumberArgument(m_state, m_next, optional, &m_error));
    }
    ToluaArgs& boolean(bool optional = false)
    {
        return step(m_passed && tolua_isboolean(m_state, m_next, optional, &m_error));
    }
    ToluaArgs& string(bool optional = false)
    {
        return step(m_passed && tolua_isstring(m_state, m_next, optional, &m_error));
    }
    // An object of the type or nil; notNil refuses nil (the record says 'value' expected).
    ToluaArgs& object(const char* type, bool notNil = false)
    {
        return step(m_passed && !(notNil && isValueNilArgument(m_state, m_next, &m_error)) &&
                    tolua_isusertype(m_state, m_next, type, 0, &m_error));
    }
    ToluaArgs& table(bool notNil = false)
    {
        return step(m_passed && !(notNil && isValueNilArgument(m_state, m_next, &m_error)) &&
                    toluafix_check_table_arg(m_state, m_next, "LUA_TABLE", 0, &m_error));
    }
    // A function; anything else, nil included, fails as '[not function]' unless notNil
    // reports a nil as 'value' first, as the generated bindings do.
    ToluaArgs& function(bool notNil = false)
    {
        return step(m_passed && !(notNil && isValueNilArgument(m_state, m_next, &m_error)) &&
                    toluafix_check_function_arg(m_state, m_next, "LUA_FUNCTION", 0, &m_error));
    }
    ToluaArgs& anything()
    {
        return step(true);
    }
    // The arguments after self or the class table, one letter each:
    //   s  a string (nil passes), present      S  the same, optional
    //   n  a number, present                   N  a number, optional
    //   b  a boolean (nil passes), present     f  a function, present, not nil
    //   t  a table, present                    u  an "SGArray" object or nil
    // A nil for 'f' fails as 'LUA_FUNCTION' expected.
    ToluaArgs& kinds(const char* letters);

    // True when every argument passed and nothing follows them; raises the self error for a
    // required self that holds no object, and refuses one that awaits its init
    // (script_readiness.h).
    bool matches()
    {
        if (m_passed && !isNoObjectArgument(m_state, m_next, &m_error))
        {
            m_passed = false;
        }
        if (m_passed && m_selfRule == SelfRule::kRequired)
        {
            const void* self = usertypeArgument(m_state, 1, nullptr);
            if (self == nullptr)
            {
                raiseSelfError(m_state, functionName());
            }
            refuseUninitialised(m_state, self, functionName());
        }
        return m_passed;
    }
    // matches(), else fail().
    void require()
    {
        if (!matches())
        {
            fail();
        }
    }
    // Starts the next overload's shape from argument 1; the last failure stays for fail().
    ToluaArgs& next()
    {
        m_next = 1;
        m_passed = true;
        m_selfRule = SelfRule::kNone;
        return *this;
    }
    // Raises the argument error with the last failure's record.
    [[noreturn]] int fail()
    {
        raiseArgumentError(m_state, functionName(), &m_error);
    }

    lua_State* state() const
    {
        return m_state;
    }
    const char* functionName() const
    {
        return m_function != nullptr ? m_function : engine2d::functionName(m_state);
    }
    tolua_Error* error()
    {
        return &m_error;
    }

    // Reads of arguments that matched. Objects are read by the runtime's pointer cast; an
    // argument whose object is gone is refused as the generated wrappers refuse it.
    template <typename T> T* selfObject() const
    {
        return static_cast<T*>(usertypeArgument(m_state, 1, nullptr));
    }
    template <typename T> T* objectAt(int index) const
    {
        return static_cast<T*>(LiveArgument{functionName()}(m_state, index, nullptr));
    }
    lua_Number numberAt(int index, lua_Number fallback = 0) const
    {
        return numberArgument(m_state, index, fallback);
    }
    float floatAt(int index, float fallback = 0.0f) const
    {
        return static_cast<float>(numberArgument(m_state, index, fallback));
    }
    // Truncated and saturated as generated integer parameters are (luaNumberTo).
    int32_t int32At(int index, int32_t fallback = 0) const
    {
        return luaNumberTo<int32_t>(numberArgument(m_state, index, fallback));
    }
    bool boolAt(int index, bool fallback = false) const
    {
        return tolua_toboolean(m_state, index, fallback ? 1 : 0) != 0;
    }
    // The string at the index (a number as its text); fallback for an absent or nil one.
    const char* textAt(int index, const char* fallback = nullptr) const
    {
        const char* text = tolua_tostring(m_state, index, fallback);
        return text != nullptr ? text : fallback;
    }

private:
    enum class SelfRule
    {
        kNone,
        kRequired,
        kMayBeNull,
    };

    ToluaArgs& step(bool passed)
    {
        m_passed = m_passed && passed;
        ++m_next;
        return *this;
    }

    lua_State* m_state;
    const char* m_function;
    tolua_Error m_error{};
    int m_next = 1;
    bool m_passed = true;
    SelfRule m_selfRule = SelfRule::kNone;
};

} // namespace engine2d
