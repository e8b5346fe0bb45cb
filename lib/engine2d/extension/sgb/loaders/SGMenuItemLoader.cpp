/*
 * Registers the handler and enabled setters that loaders of concrete menu items inherit through
 * their constructors.
 */
#include "extension/sgb/loaders/SGMenuItemLoader.h"

#include "core/menu_nodes/SGMenuItem.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGMenuItemLoader* SGMenuItemLoader::loader()
{
    auto* loader = new SGMenuItemLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGMenuItemLoader::createNode(SGNode*, SGBReader*)
{
    // SGNodeLoader::loadNode passes this null on to its caller.
    return nullptr;
}

SGMenuItemLoader::SGMenuItemLoader()
{
    addSetters({
        setter<Kind::kMenuCallback, SGMenuItem>(
            "block",
            [](SGMenuItem* item, const std::optional<MenuCallbackBinding>& binding)
            {
                // An unresolved handler leaves the item without a target.
                if (binding.has_value())
                {
                    // Reached only with a value present, because dereferencing an empty optional
                    // is undefined.
                    item->setTarget(binding->target, binding->handler);
                }
            }),
        setter<Kind::kFlag, SGMenuItem>("isEnabled", &SGMenuItem::setEnabled),
    });
}

} // namespace engine2d::extension
