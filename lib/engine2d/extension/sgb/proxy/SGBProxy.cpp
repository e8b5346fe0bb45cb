/*
 * Gives scripts a small front for loading documents. A caller makes a reader, loads a document
 * through it, asks for the class name of a node it got back, and attaches handlers to that node.
 * The first two steps pass to SGBReader, with the proxy itself as the optional owner. The last two
 * are static and work from the node's dynamic type alone, so they also serve nodes that did not
 * come from a document.
 */
#include "extension/sgb/proxy/SGBProxy.h"

#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/director/SGDirector.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/create_initialised.h"
#include "core/menu_nodes/SGMenu.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/menu_nodes/SGMenuItemAtlasFont.h"
#include "core/menu_nodes/SGMenuItemFont.h"
#include "core/menu_nodes/SGMenuItemImage.h"
#include "core/menu_nodes/SGMenuItemLabel.h"
#include "core/menu_nodes/SGMenuItemSprite.h"
#include "core/menu_nodes/SGMenuItemToggle.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/script/SGScriptHandlePair.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"
#include "extension/controls/SGControlButton.h"
#include "extension/scale9/SGScale9Sprite.h"
#include "extension/scroll_table/SGScrollView.h"

namespace engine2d::extension
{

namespace
{

// A plain function per class, so that its address can stand in the table below. Derived classes
// match too, which is why the table's order matters.
template <typename T> bool isA(SGNode* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

// A name to report and the test that earns it.
struct NamedClass
{
    const char* name;
    bool (*matches)(SGNode*);
};

// Derived classes come before their bases: a gradient before a colour layer, each menu item
// kind before the plain item, the scroll view and every layer before the plain layer.
const NamedClass kNamedClasses[] = {
    {"SGLabelTTF", isA<SGLabelTTF>},
    {"SGLabelBMFont", isA<SGLabelBMFont>},
    {"SGSprite", isA<SGSprite>},
    {"SGControlButton", isA<SGControlButton>},
    {"SGLayerGradient", isA<SGLayerGradient>},
    {"SGLayerColor", isA<SGLayerColor>},
    {"SGScale9Sprite", isA<SGScale9Sprite>},
    {"SGMenu", isA<SGMenu>},
    {"SGMenuItemAtlasFont", isA<SGMenuItemAtlasFont>},
    {"SGMenuItemFont", isA<SGMenuItemFont>},
    {"SGMenuItemLabel", isA<SGMenuItemLabel>},
    {"SGMenuItemImage", isA<SGMenuItemImage>},
    {"SGMenuItemToggle", isA<SGMenuItemToggle>},
    {"SGMenuItemSprite", isA<SGMenuItemSprite>},
    {"SGMenuItem", isA<SGMenuItem>},
    {"SGScrollView", isA<SGScrollView>},
    {"SGLayer", isA<SGLayer>},
    {"SGParticleSystemQuad", isA<SGParticleSystemQuad>},
};

// Bits 0 to 8 of a control event mask, so the highest event value tried is 1 << 8, or 256.
constexpr int kControlEventCount = 9;

} // namespace

SGBProxy* SGBProxy::create()
{
    return createInitialised<SGBProxy>([](SGBProxy* proxy) { return proxy->init(); });
}

SGBReader* SGBProxy::createSGBReader()
{
    // The reader is handed to the autorelease pool, so a caller that needs it beyond the current
    // pool must retain it.
    auto* reader = new SGBReader(SGNodeLoaderLibrary::sharedLoaderLibrary());
    reader->autorelease();
    return reader;
}

SGNode* SGBProxy::readSGBFromFile(const std::string& fileName, SGBReader* reader, bool setOwner)
{
    if (reader == nullptr || fileName.empty())
    {
        return nullptr;
    }
    return reader->load(fileName, setOwner ? this : nullptr);
}

const char* SGBProxy::getNodeTypeName(SGNode* node)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    // The first match wins. A layer subclass without a row of its own, such as this proxy, is
    // reported as "SGLayer".
    for (const NamedClass& namedClass : kNamedClasses)
    {
        if (namedClass.matches(node))
        {
            return namedClass.name;
        }
    }
    return "SGNode";
}

void SGBProxy::setCallback(SGNode* node, const HandlerSource& makeHandler, int controlEvents)
{
    if (auto* item = dynamic_cast<SGMenuItem*>(node))
    {
        // The event mask plays no part for a menu item.
        item->addNodeEventListener(MENU_ITEM_CLICKED_EVENT, makeHandler(), 0);
        return;
    }
    auto* control = dynamic_cast<SGControl*>(node);
    if (control == nullptr)
    {
        return;
    }
    // A mask of 5 has bits 0 and 2 set, so makeHandler runs twice and the control gets one handler
    // for event 1 and another for event 4. Each registration needs its own id because the control
    // owns the ids separately.
    for (int bit = 0; bit < kControlEventCount; ++bit)
    {
        if ((controlEvents & (1 << bit)) != 0)
        {
            control->addHandleOfControlEvent(makeHandler(), 1 << bit);
        }
    }
}

} // namespace engine2d::extension
