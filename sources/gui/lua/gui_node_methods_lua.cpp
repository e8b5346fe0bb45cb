/*
 * Gives scripts the methods of WidgetNode. The functions read the node from argument 1 and further
 * arguments from index 2, call the matching member and return the number of results they pushed.
 * Members that fit a common shape are bound by the GuiMethods templates directly in the table at
 * the end; the others have a function here. Engine nodes are exchanged as SGNode objects, while
 * images, textures and widgets go out as handles of the gui classes.
 */
#include "gui/lua/gui_methods_lua.h"

#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Image.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/node/MaskWidget.h"
#include "gui/node/WidgetNode.h"
#include "gui/widgets/StaticImage.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/ownership.h"

namespace gui_lua
{

namespace
{

using gui::WidgetNode;

// An engine node argument; null for anything else.
engine2d::SGNode* engineNode(const GuiArgs& args, int index)
{
    // addSGNode, removeSGNode, attachSGNode and detachSGNode hand a null on to the node's own
    // member; only addToNode tests for it here.
    return args.engineObject<engine2d::SGNode>(index, "SGNode");
}

int addToNode(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    engine2d::SGNode* parent = engineNode(args, 2);
    // A node that already has a parent stays where it is, and the script gets no error or result
    // to tell it so.
    if (parent != nullptr && node->getParent() == nullptr)
    {
        node->addToNode(parent);
    }
    return 0;
}

int toSGNode(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    // Pushed under the class name that engineNode reads, not as a gui handle, so the result can be
    // passed wherever an engine node is expected, such as argument 2 of addSGNode.
    engine2d::SGLuaStack::fromState(L)->pushSGObject(node, "SGNode");
    return 1;
}

int addSGNode(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    // The integer in argument 3 may be left out and is then 0.
    node->addSGNode(engineNode(args, 2), static_cast<int>(args.optInteger(3, 0)));
    return 0;
}

int removeSGNode(lua_State* L)
{
    const GuiArgs args(L);
    args.self<WidgetNode>()->removeSGNode(engineNode(args, 2));
    return 0;
}

int attachSGNode(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    engine2d::SGNode* attached = engineNode(args, 2);
    // Both sizes are read before the node is touched, so an argument error here leaves nothing
    // half attached.
    const auto width = static_cast<int>(args.integer(3));
    const auto height = static_cast<int>(args.integer(4));
    engine2d::pushHandle(L, node->attachSGNode(attached, width, height), kImageClass);
    return 1;
}

int detachSGNode(lua_State* L)
{
    const GuiArgs args(L);
    args.self<WidgetNode>()->detachSGNode(engineNode(args, 2));
    return 0;
}

int setBackColor(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    // The colour is read as bytes, not as fractions, and the same goes for setMaskColor.
    node->setBackColor(args.colorBytes(2));
    return 0;
}

int setMaskColor(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    node->setMaskColor(args.colorBytes(2));
    return 0;
}

int nodeAddEventListener(lua_State* L)
{
    const GuiArgs args(L);
    // The listener is set on the root widget, not on the node, and the result count comes from the
    // shared function.
    return addEventListener(args, args.self<WidgetNode>()->rootWidget());
}

int nodeRemoveEventListener(lua_State* L)
{
    const GuiArgs args(L);
    // Has to name the same widget as nodeAddEventListener, since that is where the handler was
    // set.
    return removeEventListener(args, args.self<WidgetNode>()->rootWidget());
}

int createRenderTexture(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    gui::Widget* widget = args.handle<gui::Widget>(2, kWidgetClass, true);
    // The flag in argument 3 is false when left out. createRenderImage reads the same arguments
    // and differs only in the member it calls and the class of the handle it returns.
    engine2d::pushHandle(L, node->createRenderTexture(widget, args.flag(3, false)), kTextureClass);
    return 1;
}

int createRenderImage(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    gui::Widget* widget = args.handle<gui::Widget>(2, kWidgetClass, true);
    engine2d::pushHandle(L, node->createRenderImage(widget, args.flag(3, false)), kImageClass);
    return 1;
}

int setVisible(lua_State* L)
{
    const GuiArgs args(L);
    // The node is read in a statement of its own before the value, so a call with both wrong
    // reports the node first.
    WidgetNode* node = args.self<WidgetNode>();
    node->setVisible(args.boolean(2));
    return 0;
}

int getVisible(lua_State* L)
{
    const GuiArgs args(L);
    lua_pushboolean(L, args.self<WidgetNode>()->isVisible());
    return 1;
}

int setZOrder(lua_State* L)
{
    const GuiArgs args(L);
    WidgetNode* node = args.self<WidgetNode>();
    // The script's integer type can be wider than int, and the cast narrows it.
    node->setZOrder(static_cast<int>(args.integer(2)));
    return 0;
}

int getZOrder(lua_State* L)
{
    const GuiArgs args(L);
    lua_pushinteger(L, args.self<WidgetNode>()->getZOrder());
    return 1;
}

int removeFromParent(lua_State* L)
{
    const GuiArgs args(L);
    // Since addToNode skips a node that has a parent, a script that wants to move a node calls
    // this first.
    args.self<WidgetNode>()->removeFromParent();
    return 0;
}

} // namespace

// The strings are the names scripts call, so changing one breaks scripts, while the function
// behind it can be replaced freely. rootWidget and maskWidget return their widgets under the
// static image class, which decides the methods a script finds on them.
const engine2d::ScriptFunction kWidgetNodeMethodList[] = {
    {"addWidget", GuiMethods::setObject<&WidgetNode::addWidget>},
    {"addToNode", addToNode},
    {"removeFromParent", removeFromParent},
    {"toSGNode", toSGNode},
    {"setPriority", GuiMethods::setInteger<&WidgetNode::setPriority>},
    {"getPriority", GuiMethods::getInteger<&WidgetNode::getPriority>},
    {"setZOrder", setZOrder},
    {"getZOrder", getZOrder},
    {"addSGNode", addSGNode},
    {"removeSGNode", removeSGNode},
    {"attachSGNode", attachSGNode},
    {"detachSGNode", detachSGNode},
    {"rootWidget", GuiMethods::getObject<&WidgetNode::rootWidget, kStaticImageClass>},
    {"maskWidget", GuiMethods::getObject<&WidgetNode::maskWidget, kStaticImageClass>},
    {"enableMask", GuiMethods::setBoolean<&WidgetNode::enableMask>},
    {"setBackColor", setBackColor},
    {"setMaskColor", setMaskColor},
    {"addMaskWidget", GuiMethods::setObject<&WidgetNode::addMaskWidget>},
    {"removeMaskWidget", GuiMethods::setObject<&WidgetNode::removeMaskWidget>},
    {"getShowBackground", GuiMethods::getBoolean<&WidgetNode::getShowBackground>},
    {"setShowBackground", GuiMethods::setBoolean<&WidgetNode::setShowBackground>},
    {"addEventListener", nodeAddEventListener},
    {"removeEventListener", nodeRemoveEventListener},
    {"createRenderTexture", createRenderTexture},
    {"createRenderImage", createRenderImage},
    {"setVisible", setVisible},
    {"getVisible", getVisible},
};
// Made from the whole array, so a new entry above needs no count or end marker.
const engine2d::ScriptFunctions kWidgetNodeMethods = kWidgetNodeMethodList;

} // namespace gui_lua
