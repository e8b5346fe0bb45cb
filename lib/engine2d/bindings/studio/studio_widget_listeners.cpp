/*
 * Gives Lua scripts the widget functions that take a script callback, plus the margin of layout
 * parameters. registerWidgetListeners first wraps the creating functions of the widget classes, so
 * that a new widget is initialised before the script sees it, and then adds the functions to the
 * class tables. A call that adds a listener goes through addWidgetEventListener and keepListener,
 * which store a LuaStudioEventListener under a key in the widget's holder; when the widget reports
 * an event, eventCallback passes it on to the Lua handler. The class tables must already be in the
 * Lua registry when registration runs.
 */
#include "bindings/studio/studio_listener_parts.h"

#include "core/base/SGDictionary.h"
#include "core/script/SGScriptListenerHandle.h"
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
#include "scripting/lua/native_call_guard.h"

namespace engine2d
{
namespace
{

using ui::CheckBox;
using ui::Widget;

// The table's fields left, top, right and bottom; a missing field or one that is no number
// counts as 0.
int setMargin(lua_State* L)
{
    ToluaArgs args(L, "setMargin");
    args.self("LayoutParameter").table().require();
    auto* parameter = args.selfObject<ui::LayoutParameter>();
    // Each read pushes one value and pops it again, so the table stays at index 2 and the stack
    // does not grow. lua_tonumber also accepts numeric strings: a table with left = "5" and top =
    // 3 gives the margin (5, 3, 0, 0).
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
        // The value is on top and the table just below it, hence -2. lua_setfield pops the value,
        // which leaves the table on top for the next field and, in the end, as the one result.
        lua_setfield(L, -2, name);
    };
    field("left", margin.left);
    field("top", margin.top);
    field("right", margin.right);
    field("bottom", margin.bottom);
    return 1;
}

// Calls its handler with a widget and the event type the widget reports. The widget keeps it
// in its script-listener holder, which keeps it alive.
class LuaStudioEventListener : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    void eventCallback(SGObject* sender, int eventType)
    {
        // Handler 0 stands for no Lua function, so the event is dropped.
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        const LuaStackTopScope scope(*stack);
        // The Lua function gets the sender first and the event type second; the 2 passed to the
        // call must match the number of values pushed here.
        stack->pushSGObject(sender, "SGObject");
        stack->pushInt(eventType);
        stack->callFunctionByHandler(getHandler(), 2);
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
    // The cast gives null both for a widget without a holder and for one whose holder is not a
    // dictionary; either way a new dictionary becomes the holder. An existing dictionary is
    // reused, so listeners under other keys stay.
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
    // The holder has the listener before the widget is told of it, so the widget is not handed an
    // object that nothing keeps.
    if (listener != nullptr)
    {
        (widget->*addListener)(listener,
                               ui::widgetEventSelector(&LuaStudioEventListener::eventCallback));
    }
    return 0;
}

// The key differs from those of the class-specific listeners, so a check box can keep a touch
// listener and a check box listener side by side, while a second touch listener takes the place of
// the first.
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

// Stored under a key of its own rather than the scroll view's, so keeping one kind of listener
// does not drop the other from the holder.
int addEventListenerListView(lua_State* L)
{
    return addWidgetEventListener<ui::ListView>(L, "ListView", "addEventListenerListView",
                                                "listViewEventListener",
                                                &ui::ListView::addEventListenerListView);
}

// A widget only constructed has no containers for its children, nodes and renderers, which
// nearly every function uses: the creating functions of the class table initialise it before
// the script gets it. The original creating function is the closure's upvalue.
int newInitialisedWidget(lua_State* L)
{
    // Puts the original function below the arguments, as lua_call expects. For one argument the
    // stack goes from [class] to [class, function] to [function, class]; the top is then 2, so the
    // call passes 2 - 1 = 1 argument and leaves a single result.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    const ScriptCallNesting nesting;
    lua_call(L, lua_gettop(L) - 1, 1);
    // If the creating function returned nil, the pointer is null: init is skipped and the nil goes
    // back to the script unchanged.
    auto* widget = static_cast<Widget*>(tolua_tousertype(L, -1, nullptr));
    if (widget != nullptr)
    {
        widget->init();
    }
    return 1;
}

// Replaces the creating functions in the class's own table with closures that hold the original as
// upvalue. It should run once for each Lua state: a second run would wrap the wrappers, and init
// would then run twice on every new widget.
void initialiseNewWidgets(lua_State* L, const char* className)
{
    // Pushes nil when the class is not registered; the class is then skipped, and the final pop
    // clears the stack in both cases.
    luaL_getmetatable(L, className);
    if (lua_istable(L, -1))
    {
        for (const char* name : {"new", "new_local", ".call"})
        {
            // The name is pushed twice because lua_rawget uses up one copy and lua_rawset needs
            // the other. The stack above the table goes from [name, name] to [name, original] to
            // [name, closure], and the table is at -3 for both raw calls. Raw access keeps
            // metamethods out of the lookup and the store.
            lua_pushstring(L, name);
            lua_pushstring(L, name);
            lua_rawget(L, -3);
            lua_pushcclosure(L, guarded<newInitialisedWidget>, 1);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

} // namespace

void registerWidgetListeners(lua_State* L)
{
    // Each class is listed by name because the wrapping changes only the table it is given; a
    // further widget class needs its own entry here to get initialised objects.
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
    addFunctionToClass(L, "PageView", "addEventListenerPageView", addEventListenerPageView);
    addFunctionToClass(L, "ListView", "addEventListenerListView", addEventListenerListView);
    addFunctionToClass(L, "LayoutParameter", "setMargin", setMargin);
    addFunctionToClass(L, "LayoutParameter", "getMargin", getMargin);
}

} // namespace engine2d
