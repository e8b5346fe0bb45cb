#include "bindings/stagebuilder/stagebuilder_module.h"

#include "extension/sgb/proxy/SGBProxy.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

constexpr int kTouchDownEvent = 1;

// proxy:setCallback(node, handler [, controlEvents]): each registration the node takes gets a
// handler id of its own, so every owner releases only what it holds; a node that takes none
// leaves no handler behind.
int setCallback(lua_State* L)
{
    ToluaArgs args(L, "setCallback");
    args.self("SGBProxy").object("SGNode").function(true).number(true).require();
    auto* node = args.objectAt<SGNode>(2);
    const int controlEvents = args.int32At(4, kTouchDownEvent);
    extension::SGBProxy::setCallback(
        node, [L]() { return storeScriptHandler(L, 3); }, controlEvents);
    return 0;
}

} // namespace

int registerStageBuilderFunctions(lua_State* L)
{
    addFunctionToClass(L, "SGBProxy", "setCallback", setCallback);
    return 0;
}

} // namespace engine2d
