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
    if (call == nullptr)
    {
        return nullptr;
    }
    for (const auto& form : directForms())
    {
        if (form.first == call)
        {
            return form.second;
        }
    }
    return nullptr;
}

} // namespace engine2d
