#include "bindings/studio/studio_module.h"

#include "bindings/studio/studio_listener_parts.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/layers/SGBlendProtocol.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/scene/components/SGComController.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/scene/reader/TriggerMng.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/native_call_guard.h"

namespace engine2d
{
namespace
{

using extension::SGArmature;

// A variable's value: self seen as its second native base, pushed under the base's type, not
// collected and without reference id.
template <typename Native, typename Base>
int pushSecondBase(lua_State* L, const char* variable, const char* baseType)
{
    auto* self = static_cast<Native*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr)
    {
        return raiseFieldSelfError(L, variable);
    }
    tolua_pushusertype(L, static_cast<Base*>(self), baseType);
    return 1;
}

int armatureBlendProtocol(lua_State* L)
{
    return pushSecondBase<SGArmature, SGBlendProtocol>(L, "__SGBlendProtocol__", "SGBlendProtocol");
}

int scrollViewScrollInterface(lua_State* L)
{
    return pushSecondBase<ui::ScrollView, ui::UIScrollInterface>(L, "__UIScrollInterface__",
                                                                 "UIScrollInterface");
}

int pageViewScrollInterface(lua_State* L)
{
    return pushSecondBase<ui::PageView, ui::UIScrollInterface>(L, "__UIScrollInterface__",
                                                               "UIScrollInterface");
}

int controllerInputDelegate(lua_State* L)
{
    return pushSecondBase<extension::SGComController, extension::SGInputDelegate>(
        L, "__SGInputDelegate__", "SGInputDelegate");
}

// purge, a method of any scene reader: ends the shared reader. Its userdata, pushed plainly,
// would keep the freed address, so it forgets the reader first and later calls on it raise the
// self error.
int purgeSceneReader(lua_State* L)
{
    ToluaArgs args(L, "purge");
    args.self("SceneReader").require();
    tolua_pushusertype(L, extension::SceneReader::sharedSceneReader(), "SceneReader");
    forgetBoundValue(L, -1);
    lua_pop(L, 1);
    extension::SceneReader::purge();
    return 0;
}

// Registers a read-only variable in the class, when the class exists.
void addVariableToClass(lua_State* L, const char* className, const char* name, lua_CFunction getter)
{
    lua_getfield(L, LUA_REGISTRYINDEX, className);
    const bool exists = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!exists)
    {
        return;
    }
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_beginmodule(L, className);
    tolua_variable(L, name, getter, nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
}

// A display type or a relative alignment reaches scripts boxed in a value the generated code
// made with new; the type has no class table to carry its collector, so the box would be freed
// with free().
template <typename Boxed> int collectBoxed(lua_State* L)
{
    delete static_cast<Boxed*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

void setCollector(lua_State* L, const char* type, lua_CFunction collector)
{
    luaL_getmetatable(L, type);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, ".collector");
        lua_pushcfunction(L, collector);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

// Scenes hand their trigger lists to the scripts through the Lua engine's configuration call.
bool parseSceneConfig(int kind, const char* text)
{
    auto* engine =
        dynamic_cast<SGLuaEngine*>(SGScriptEngineHolder::sharedHolder()->getScriptEngine());
    return engine != nullptr && engine->parseConfig(kind, text);
}

} // namespace

int registerStudioListeners(lua_State* L)
{
    setCollector(L, "DisplayType", guardedAtAnyDepth<collectBoxed<extension::DisplayType>>);
    setCollector(L, "UIRelativeAlign", guardedAtAnyDepth<collectBoxed<ui::RelativeAlign>>);
    registerArmatureListeners(L);
    registerWidgetListeners(L);
    registerTimelineListeners(L);
    addVariableToClass(L, "SGArmature", "__SGBlendProtocol__", guarded<armatureBlendProtocol>);
    addVariableToClass(L, "ScrollView", "__UIScrollInterface__",
                       guarded<scrollViewScrollInterface>);
    addVariableToClass(L, "PageView", "__UIScrollInterface__", guarded<pageViewScrollInterface>);
    addVariableToClass(L, "SGComController", "__SGInputDelegate__",
                       guarded<controllerInputDelegate>);
    addFunctionToClass(L, "SceneReader", "purge", purgeSceneReader);
    extension::TriggerMng::setScriptConfigSink(parseSceneConfig);
    return 0;
}

} // namespace engine2d
