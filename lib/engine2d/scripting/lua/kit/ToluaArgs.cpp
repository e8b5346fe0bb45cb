/*
 * Checks a run of arguments from a string of letters, taking exactly one step for each, so the
 * position advances even after a failure.
 */
#include "scripting/lua/kit/ToluaArgs.h"

namespace engine2d
{

ToluaArgs& ToluaArgs::kinds(const char* letters)
{
    for (const char* kind = letters; *kind != '\0'; ++kind)
    {
        switch (*kind)
        {
        // Upper case means optional: "sN" takes a string, then a number that may be absent.
        case 's':
        case 'S':
            string(*kind == 'S');
            break;
        case 'n':
        case 'N':
            number(*kind == 'N');
            break;
        case 'b':
            boolean();
            break;
        case 'f':
            // A missing function reads as the expected type, not as the runtime's
            // '[not function]'.
            if (m_passed && lua_isnoneornil(m_state, m_next))
            {
                // Written by hand since no runtime check runs here; the m_passed test above keeps
                // an earlier failure's record from being overwritten.
                m_error.index = m_next;
                m_error.array = 0;
                m_error.type = "LUA_FUNCTION";
                step(false);
            }
            else
            {
                function();
            }
            break;
        case 't':
            step(m_passed && tolua_istable(m_state, m_next, 0, &m_error));
            break;
        case 'u':
            // lua_isnil is false for an absent argument, which therefore goes on to the type
            // check.
            step(m_passed && (lua_isnil(m_state, m_next) ||
                              tolua_isusertype(m_state, m_next, "SGArray", 0, &m_error)));
            break;
        default:
            step(false);
            break;
        }
    }
    return *this;
}

} // namespace engine2d
