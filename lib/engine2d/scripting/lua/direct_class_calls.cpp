#include "scripting/lua/direct_class_calls.h"

#include <utility>
#include <vector>

namespace engine2d
{

namespace
{

// A few classes have one; their functions are the same in every state.
std::vector<std::pair<lua_CFunction, lua_CFunction>>& directForms()
{
    static std::vector<std::pair<lua_CFunction, lua_CFunction>> forms;
    return forms;
}

} // namespace

void addDirectClassCall(lua_CFunction call, lua_CFunction direct)
{
    for (auto& form : directForms())
    {
        if (form.first == call)
        {
            form.second = direct;
            return;
        }
    }
    directForms().emplace_back(call, direct);
}

lua_CFunction directClassCallOf(lua_CFunction call)
{
    // A script mostly makes values of one class in a row. Forms are added before any call.
    thread_local std::pair<lua_CFunction, lua_CFunction> last;
    if (call == nullptr)
    {
        return nullptr;
    }
    if (call == last.first)
    {
        return last.second;
    }
    for (const auto& form : directForms())
    {
        if (form.first == call)
        {
            last = form;
            return form.second;
        }
    }
    return nullptr;
}

} // namespace engine2d
