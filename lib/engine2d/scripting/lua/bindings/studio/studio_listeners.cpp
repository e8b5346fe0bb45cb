#include "scripting/lua/bindings/studio/studio_module.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/script/SGScriptListenerHandle.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"
#include "extension/scene/SGComController.h"
#include "extension/scene/SceneReader.h"
#include "extension/scene/TriggerMng.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/frames/Frame.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/binding_kit.h"

#include <string>

namespace engine2d
{
namespace
{

using extension::MovementEventType;
using extension::SGArmature;
using extension::SGArmatureAnimation;
using extension::SGArmatureDataManager;
using extension::SGBone;
using ui::CheckBox;
using ui::Widget;

// Calls its handler with what the armature callbacks report.
class LuaArmatureWrapper : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    static LuaArmatureWrapper* create(int handler)
    {
        auto* wrapper = new LuaArmatureWrapper(handler);
        wrapper->autorelease();
        return wrapper;
    }

    void movementEvent(SGArmature* armature, MovementEventType type, const char* movementID)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        stack->pushSGObject(armature, "SGArmature");
        stack->pushInt(static_cast<int>(type));
        stack->pushString(movementID);
        stack->callFunctionByHandler(getHandler(), 3);
        stack->clearStack();
    }

    void frameEvent(SGBone* bone, const char* eventName, int originFrameIndex,
                    int currentFrameIndex)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        stack->pushSGObject(bone, "SGBone");
        stack->pushString(eventName);
        stack->pushInt(originFrameIndex);
        stack->pushInt(currentFrameIndex);
        stack->callFunctionByHandler(getHandler(), 4);
        stack->clearStack();
    }

    void loadingProgress(float percent)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        stack->pushFloat(percent);
        stack->callFunctionByHandler(getHandler(), 1);
        stack->clearStack();
    }
};

// Checks (self of the class, function) and answers self, or raises the function's errors.
template <typename T>
T* selfWithHandler(lua_State* L, const char* className, const char* functionName)
{
    ToluaArgs args(L, functionName);
    args.self(className).function().require();
    return args.selfObject<T>();
}

// The table's fields left, top, right and bottom; a missing field or one that is no number
// counts as 0.
int setMargin(lua_State* L)
{
    ToluaArgs args(L, "setMargin");
    args.self("LayoutParameter").table().require();
    auto* parameter = args.selfObject<ui::LayoutParameter>();
    const auto field = [L](const char* name)
    {
        lua_getfield(L, 2, name);
        const auto value = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    };
    const float left = field("left");
    const float top = field("top");
    const float right = field("right");
    const float bottom = field("bottom");
    parameter->setMargin(ui::Margin(left, top, right, bottom));
    return 0;
}

int getMargin(lua_State* L)
{
    ToluaArgs args(L, "getMargin");
    args.self("LayoutParameter").require();
    auto* parameter = args.selfObject<ui::LayoutParameter>();
    const ui::Margin& margin = parameter->getMargin();
    lua_createtable(L, 0, 4);
    const auto field = [L](const char* name, float value)
    {
        lua_pushnumber(L, value);
        lua_setfield(L, -2, name);
    };
    field("left", margin.left);
    field("top", margin.top);
    field("right", margin.right);
    field("bottom", margin.bottom);
    return 1;
}

// Keeps the wrapper in the animation's handler dictionary under the key, replacing the one
// kept before.
LuaArmatureWrapper* keepWrapper(lua_State* L, SGArmatureAnimation* animation, const char* key)
{
    LuaArmatureWrapper* wrapper = LuaArmatureWrapper::create(storeScriptHandler(L, 2));
    SGDictionary* handlers = animation->getScriptHandlerDict();
    if (handlers == nullptr)
    {
        handlers = SGDictionary::create();
        animation->setScriptHandlerDict(handlers);
    }
    handlers->setObject(wrapper, key);
    return wrapper;
}

int setMovementEventCallFunc(lua_State* L)
{
    auto* animation =
        selfWithHandler<SGArmatureAnimation>(L, "SGArmatureAnimation", "setMovementEventCallFunc");
    LuaArmatureWrapper* wrapper = keepWrapper(L, animation, "moveEvent");
    animation->setMovementEventCallFunc(
        wrapper,
        static_cast<extension::SEL_MovementEventCallFunc>(&LuaArmatureWrapper::movementEvent));
    return 0;
}

int setFrameEventCallFunc(lua_State* L)
{
    auto* animation =
        selfWithHandler<SGArmatureAnimation>(L, "SGArmatureAnimation", "setFrameEventCallFunc");
    LuaArmatureWrapper* wrapper = keepWrapper(L, animation, "frameEvent");
    animation->setFrameEventCallFunc(
        wrapper, static_cast<extension::SEL_FrameEventCallFunc>(&LuaArmatureWrapper::frameEvent));
    return 0;
}

// (configFilePath, function) or, tried first, (imagePath, plistPath, configFilePath, function).
int addArmatureFileInfoAsync(lua_State* L)
{
    ToluaArgs args(L, "addArmatureFileInfoAsyncCallFunc");
    const bool isLongForm =
        args.self("SGArmatureDataManager").string().string().string().function().matches();
    if (!isLongForm && !args.next().self("SGArmatureDataManager").string().function().matches())
    {
        return args.fail();
    }
    auto* manager = args.selfObject<SGArmatureDataManager>();
    const auto text = [&args](int index) { return std::string(args.textAt(index, "")); };
    const auto progress = static_cast<SGScheduleCallback>(&LuaArmatureWrapper::loadingProgress);
    LuaArmatureWrapper* wrapper =
        LuaArmatureWrapper::create(storeScriptHandler(L, isLongForm ? 5 : 3));
    if (isLongForm)
    {
        manager->addArmatureFileInfoAsync(text(2), text(3), text(4), wrapper, progress);
    }
    else
    {
        manager->addArmatureFileInfoAsync(text(2), wrapper, progress);
    }
    return 0;
}

// Calls its handler with each key frame a timeline reports, as the type "Frame".
class LuaActionTimelineWrapper : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    static LuaActionTimelineWrapper* create(int handler)
    {
        auto* wrapper = new LuaActionTimelineWrapper(handler);
        wrapper->autorelease();
        return wrapper;
    }

    void frameEvent(studio::timeline::Frame* frame)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        stack->pushSGObject(frame, "Frame");
        stack->callFunctionByHandler(getHandler(), 1);
        stack->clearStack();
    }
};

// Keeps the wrapper in the timeline's script objects under "frameEvent" and makes it the
// listener. The callback holds the wrapper too: a script replacing the dictionary cannot free
// it from under the timeline.
int setTimelineFrameEventCallFunc(lua_State* L)
{
    auto* action = selfWithHandler<studio::timeline::ActionTimeline>(L, "ActionTimeline",
                                                                     "setFrameEventCallFunc");
    LuaActionTimelineWrapper* wrapper = LuaActionTimelineWrapper::create(storeScriptHandler(L, 2));
    SGDictionary* objects = action->getScriptObjectDict();
    if (objects == nullptr)
    {
        objects = SGDictionary::create();
        action->setScriptObjectDict(objects);
    }
    objects->setObject(wrapper, "frameEvent");
    action->setFrameEventCallFunc(
        [held = Retained<LuaActionTimelineWrapper>(wrapper)](studio::timeline::Frame* frame)
        { held->frameEvent(frame); });
    return 0;
}

int clearTimelineFrameEventCallFunc(lua_State* L)
{
    ToluaArgs args(L, "clearFrameEventCallFunc");
    args.self("ActionTimeline").require();
    auto* action = args.selfObject<studio::timeline::ActionTimeline>();
    if (SGDictionary* objects = action->getScriptObjectDict())
    {
        objects->removeObjectForKey("frameEvent");
    }
    action->clearFrameEventCallFunc();
    return 0;
}

// Calls its handler with a widget and the event type the widget reports. The widget keeps it
// in its script-listener holder, which keeps it alive.
class LuaStudioEventListener : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    void eventCallback(SGObject* sender, int eventType)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        stack->pushSGObject(sender, "SGObject");
        stack->pushInt(eventType);
        stack->callFunctionByHandler(getHandler(), 2);
        stack->clearStack();
    }
};

// Makes a listener for the handler at index 2 and keeps it in the widget's script-listener
// holder under the key, replacing the one kept before; nil after raising the create error.
LuaStudioEventListener* keepListener(lua_State* L, Widget* widget, const char* key)
{
    auto* listener = createScriptListener<LuaStudioEventListener>(L, 2);
    if (listener == nullptr)
    {
        tolua_error(L, "LuaStudioEventListener create fail\n", nullptr);
        return nullptr;
    }
    auto* holder = dynamic_cast<SGDictionary*>(widget->getScriptListenerHolder());
    if (holder == nullptr)
    {
        holder = SGDictionary::create();
        widget->setScriptListenerHolder(holder);
    }
    holder->setObject(listener, key);
    return listener;
}

// Checks (self of the class, function), keeps a listener of the function in the widget's
// script-listener holder under the key and makes it the widget's event listener through
// addListener.
template <typename T, typename AddListener>
int addWidgetEventListener(lua_State* L, const char* className, const char* functionName,
                           const char* key, AddListener addListener)
{
    auto* widget = selfWithHandler<T>(L, className, functionName);
    LuaStudioEventListener* listener = keepListener(L, widget, key);
    if (listener != nullptr)
    {
        (widget->*addListener)(listener,
                               ui::widgetEventSelector(&LuaStudioEventListener::eventCallback));
    }
    return 0;
}

int addTouchEventListener(lua_State* L)
{
    return addWidgetEventListener<Widget>(L, "Widget", "addTouchEventListener",
                                          "widgetTouchEvent", &Widget::addTouchEventListener);
}

int addEventListenerCheckBox(lua_State* L)
{
    return addWidgetEventListener<CheckBox>(L, "CheckBox", "addEventListenerCheckBox",
                                            "checkBoxEventListener",
                                            &CheckBox::addEventListenerCheckBox);
}

int addEventListenerSlider(lua_State* L)
{
    return addWidgetEventListener<ui::Slider>(L, "Slider", "addEventListenerSlider",
                                              "sliderEventListener",
                                              &ui::Slider::addEventListenerSlider);
}

int addEventListenerTextField(lua_State* L)
{
    return addWidgetEventListener<ui::TextField>(L, "TextField", "addEventListenerTextField",
                                                 "textfieldEventListener",
                                                 &ui::TextField::addEventListenerTextField);
}

int addEventListenerScrollView(lua_State* L)
{
    return addWidgetEventListener<ui::ScrollView>(L, "ScrollView", "addEventListenerScrollView",
                                                  "scrollViewEventListener",
                                                  &ui::ScrollView::addEventListenerScrollView);
}

int addEventListenerPageView(lua_State* L)
{
    return addWidgetEventListener<ui::PageView>(L, "PageView", "addEventListenerPageView",
                                                "pageViewEventListener",
                                                &ui::PageView::addEventListenerPageView);
}

int addEventListenerListView(lua_State* L)
{
    return addWidgetEventListener<ui::ListView>(L, "ListView", "addEventListenerListView",
                                                "listViewEventListener",
                                                &ui::ListView::addEventListenerListView);
}

// A variable's value: self seen as its second native base, pushed under the base's type, not
// collected and without reference id.
template <typename Native, typename Base>
int pushSecondBase(lua_State* L, const char* variable, const char* baseType)
{
    auto* self = static_cast<Native*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr)
    {
        tolua_error(
            L, (std::string("invalid 'self' in accessing variable '") + variable + "'").c_str(),
            nullptr);
        return 0;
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

// A widget only constructed has no containers for its children, nodes and renderers, which
// nearly every function uses: the creating functions of the class table initialise it before
// the script gets it. The original creating function is the closure's upvalue.
int newInitialisedWidget(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    auto* widget = static_cast<Widget*>(tolua_tousertype(L, -1, nullptr));
    if (widget != nullptr)
    {
        widget->init();
    }
    return 1;
}

void initialiseNewWidgets(lua_State* L, const char* className)
{
    luaL_getmetatable(L, className);
    if (lua_istable(L, -1))
    {
        for (const char* name : {"new", "new_local", ".call"})
        {
            lua_pushstring(L, name);
            lua_pushstring(L, name);
            lua_rawget(L, -3);
            lua_pushcclosure(L, newInitialisedWidget, 1);
            lua_rawset(L, -3);
        }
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
    setCollector(L, "DisplayType", collectBoxed<extension::DisplayType>);
    setCollector(L, "UIRelativeAlign", collectBoxed<ui::RelativeAlign>);
    addFunctionToClass(L, "SGArmatureAnimation", "setMovementEventCallFunc",
                       setMovementEventCallFunc);
    addFunctionToClass(L, "SGArmatureAnimation", "setFrameEventCallFunc", setFrameEventCallFunc);
    addFunctionToClass(L, "SGArmatureDataManager", "addArmatureFileInfoAsync",
                       addArmatureFileInfoAsync);
    for (const char* widgetClass :
         {"Widget", "Layout", "Button", "CheckBox", "ImageView", "Label", "LabelAtlas",
          "LabelBMFont", "LoadingBar", "Slider", "TextField", "ScrollView", "PageView",
          "ListView"})
    {
        initialiseNewWidgets(L, widgetClass);
    }
    addFunctionToClass(L, "Widget", "addTouchEventListener", addTouchEventListener);
    addFunctionToClass(L, "CheckBox", "addEventListenerCheckBox", addEventListenerCheckBox);
    addFunctionToClass(L, "Slider", "addEventListenerSlider", addEventListenerSlider);
    addFunctionToClass(L, "TextField", "addEventListenerTextField", addEventListenerTextField);
    addFunctionToClass(L, "ScrollView", "addEventListenerScrollView", addEventListenerScrollView);
    addVariableToClass(L, "SGArmature", "__SGBlendProtocol__", armatureBlendProtocol);
    addVariableToClass(L, "ScrollView", "__UIScrollInterface__", scrollViewScrollInterface);
    addVariableToClass(L, "PageView", "__UIScrollInterface__", pageViewScrollInterface);
    addVariableToClass(L, "SGComController", "__SGInputDelegate__", controllerInputDelegate);
    addFunctionToClass(L, "SceneReader", "purge", purgeSceneReader);
    addFunctionToClass(L, "PageView", "addEventListenerPageView", addEventListenerPageView);
    addFunctionToClass(L, "ListView", "addEventListenerListView", addEventListenerListView);
    addFunctionToClass(L, "LayoutParameter", "setMargin", setMargin);
    addFunctionToClass(L, "LayoutParameter", "getMargin", getMargin);
    addFunctionToClass(L, "ActionTimeline", "setFrameEventCallFunc",
                       setTimelineFrameEventCallFunc);
    addFunctionToClass(L, "ActionTimeline", "clearFrameEventCallFunc",
                       clearTimelineFrameEventCallFunc);
    extension::TriggerMng::setScriptConfigSink(parseSceneConfig);
    return 0;
}

} // namespace engine2d
