#include "gui/lua/gui_methods_lua.h"

#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Image.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/node/MaskWidget.h"
#include "gui/node/WidgetNode.h"
#include "gui/widgets/StaticImage.h"
#include "scripting/lua/SGLuaStack.h"

#include <tolua++.h>

namespace gui_lua
{

namespace
{

using gui::WidgetNode;

// An engine node argument (a tolua++ "SGNode" value); null for anything else.
engine2d::SGNode* toEngineNode(lua_State* L, int index)
{
    tolua_Error error;
    if (!tolua_isusertype(L, index, "SGNode", 0, &error))
    {
        return nullptr;
    }
    return static_cast<engine2d::SGNode*>(tolua_tousertype(L, index, nullptr));
}

int addToNode(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    engine2d::SGNode* parent = toEngineNode(L, 2);
    if (parent != nullptr && node->getParent() == nullptr)
    {
        node->addToNode(parent);
    }
    return 0;
}

int toSGNode(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    engine2d::SGLuaStack::fromState(L)->pushSGObject(node, "SGNode");
    return 1;
}

int addSGNode(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    node->addSGNode(toEngineNode(L, 2), static_cast<int>(optInteger(L, 3, 0)));
    return 0;
}

int removeSGNode(lua_State* L)
{
    self<WidgetNode>(L)->removeSGNode(toEngineNode(L, 2));
    return 0;
}

int attachSGNode(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    engine2d::SGNode* engineNode = toEngineNode(L, 2);
    const auto width = static_cast<int>(checkInteger(L, 3));
    const auto height = static_cast<int>(checkInteger(L, 4));
    pushHandle(L, node->attachSGNode(engineNode, width, height), kImageClass);
    return 1;
}

int detachSGNode(lua_State* L)
{
    self<WidgetNode>(L)->detachSGNode(toEngineNode(L, 2));
    return 0;
}

int setBackColor(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    node->setBackColor(checkColorBytes(L, 2));
    return 0;
}

int setMaskColor(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    node->setMaskColor(checkColorBytes(L, 2));
    return 0;
}

int nodeAddEventListener(lua_State* L)
{
    return addEventListener(L, self<WidgetNode>(L)->rootWidget());
}

int nodeRemoveEventListener(lua_State* L)
{
    return removeEventListener(L, self<WidgetNode>(L)->rootWidget());
}

int createRenderTexture(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    gui::Widget* widget = optObject<gui::Widget>(L, 2, kWidgetClass);
    pushHandle(L, node->createRenderTexture(widget, optFlag(L, 3, false)), kTextureClass);
    return 1;
}

int createRenderImage(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    gui::Widget* widget = optObject<gui::Widget>(L, 2, kWidgetClass);
    pushHandle(L, node->createRenderImage(widget, optFlag(L, 3, false)), kImageClass);
    return 1;
}

int setVisible(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    node->setVisible(checkBoolean(L, 2));
    return 0;
}

int getVisible(lua_State* L)
{
    lua_pushboolean(L, self<WidgetNode>(L)->isVisible());
    return 1;
}

int setZOrder(lua_State* L)
{
    WidgetNode* node = self<WidgetNode>(L);
    node->setZOrder(static_cast<int>(checkInteger(L, 2)));
    return 0;
}

int getZOrder(lua_State* L)
{
    lua_pushinteger(L, self<WidgetNode>(L)->getZOrder());
    return 1;
}

int removeFromParent(lua_State* L)
{
    self<WidgetNode>(L)->removeFromParent();
    return 0;
}

} // namespace

const luaL_Reg kWidgetNodeMethods[] = {
    {"addWidget", setObjectMethod<&WidgetNode::addWidget>},
    {"addToNode", addToNode},
    {"removeFromParent", removeFromParent},
    {"toSGNode", toSGNode},
    {"setPriority", setIntegerMethod<&WidgetNode::setPriority>},
    {"getPriority", getIntegerMethod<&WidgetNode::getPriority>},
    {"setZOrder", setZOrder},
    {"getZOrder", getZOrder},
    {"addSGNode", addSGNode},
    {"removeSGNode", removeSGNode},
    {"attachSGNode", attachSGNode},
    {"detachSGNode", detachSGNode},
    {"rootWidget", getObjectMethod<&WidgetNode::rootWidget, kStaticImageClass>},
    {"maskWidget", getObjectMethod<&WidgetNode::maskWidget, kStaticImageClass>},
    {"enableMask", setBooleanMethod<&WidgetNode::enableMask>},
    {"setBackColor", setBackColor},
    {"setMaskColor", setMaskColor},
    {"addMaskWidget", setObjectMethod<&WidgetNode::addMaskWidget>},
    {"removeMaskWidget", setObjectMethod<&WidgetNode::removeMaskWidget>},
    {"getShowBackground", getBooleanMethod<&WidgetNode::getShowBackground>},
    {"setShowBackground", setBooleanMethod<&WidgetNode::setShowBackground>},
    {"addEventListener", nodeAddEventListener},
    {"removeEventListener", nodeRemoveEventListener},
    {"createRenderTexture", createRenderTexture},
    {"createRenderImage", createRenderImage},
    {"setVisible", setVisible},
    {"getVisible", getVisible},
    {nullptr, nullptr},
};

} // namespace gui_lua
