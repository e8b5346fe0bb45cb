#include "extension/sgb/loaders/SGMenuItemLoader.h"

#include "core/menu_nodes/SGMenuItem.h"

namespace engine2d::extension
{

SGMenuItemLoader* SGMenuItemLoader::loader()
{
    auto* loader = new SGMenuItemLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGMenuItemLoader::createNode(SGNode*, SGBReader*)
{
    return nullptr;
}

void SGMenuItemLoader::applyMenuCallbackProperty(SGNode* node, SGNode* parent,
                                                 const std::string& name,
                                                 const MenuCallbackBinding* binding,
                                                 SGBReader* reader)
{
    if (name == "block")
    {
        // An unresolved handler leaves the item without a target.
        if (binding != nullptr)
        {
            static_cast<SGMenuItem*>(node)->setTarget(binding->target, binding->handler);
        }
        return;
    }
    SGNodeLoader::applyMenuCallbackProperty(node, parent, name, binding, reader);
}

void SGMenuItemLoader::applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name,
                                         bool flag, SGBReader* reader)
{
    if (name == "isEnabled")
    {
        static_cast<SGMenuItem*>(node)->setEnabled(flag);
        return;
    }
    SGNodeLoader::applyFlagProperty(node, parent, name, flag, reader);
}

} // namespace engine2d::extension
