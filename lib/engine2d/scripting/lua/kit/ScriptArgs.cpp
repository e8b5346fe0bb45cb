/*
 * Turns failed argument checks into Lua errors: the fail functions settle the number and wording
 * to show, then raise and never return.
 */
#include "scripting/lua/kit/ScriptArgs.h"

#include "scripting/lua/kit/listeners.h"

namespace engine2d
{

int ScriptArgs::handler(int index) const
{
    if (!lua_isfunction(m_state, index))
    {
        fail(index, "function");
    }
    return storeScriptHandler(m_state, index);
}

void ScriptArgs::fail(int index, const char* expected) const
{
    raiseBadArgument(m_state, shownIndex(index), function(), expected, describeValue(index));
}

void ScriptArgs::failWith(int index, const char* detail) const
{
    raiseBadArgument(m_state, shownIndex(index), function(), detail);
}

void ScriptArgs::failSelf() const
{
    raiseSelfError(m_state, function());
}

const char* ScriptArgs::describeValue(int index) const
{
    return luaL_typename(m_state, index);
}

// For obj:f(x), x at index 2 is shown as #1, and self at index 1 becomes 0, which raiseBadArgument
// words as a bad self.
int ScriptArgs::shownIndex(int index) const
{
    if (m_counting == ArgumentCounting::kAfterSelfInMethodCalls && isMethodCall(m_state))
    {
        return index - 1;
    }
    return index;
}

} // namespace engine2d
