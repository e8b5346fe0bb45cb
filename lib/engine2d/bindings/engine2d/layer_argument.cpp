#include "bindings/engine2d/layer_argument.h"

#include "core/layers/SGLayer.h"
#include "scripting/lua/kit/tolua_inline_checks.h"

namespace engine2d
{

SGLayer* layerArgument(lua_State* L, int index)
{
    // Engine objects are stored as their SGObject address (kit/ownership.h).
    auto* object = static_cast<SGObject*>(usertypeArgument(L, index, nullptr));
    return dynamic_cast<SGLayer*>(object);
}

} // namespace engine2d
