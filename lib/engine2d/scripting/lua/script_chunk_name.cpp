/*
 * Names a script chunk by cutting the stack's script root folder off its path.
 */
#include "scripting/lua/script_chunk_name.h"

#include "scripting/lua/SGLuaStack.h"

namespace engine2d
{

std::string scriptChunkName(lua_State* L, const std::string& path)
{
    const SGLuaStack* stack = SGLuaStack::fromState(L);
    const std::string root = stack != nullptr ? stack->getScriptRootFolder() : std::string();
    // A path equal to the root stays whole, as cutting it would leave only "@".
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0)
    {
        return "@" + path.substr(root.size());
    }
    return "@" + path;
}

} // namespace engine2d
