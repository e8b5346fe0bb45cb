/*
 * Registers the setters that control loaders have in common. A derived loader such as
 * SGControlButtonLoader gets them because this constructor runs before its own and fills the same
 * tables.
 */
#include "extension/sgb/loaders/SGControlLoader.h"

#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGControlLoader* SGControlLoader::loader()
{
    auto* loader = new SGControlLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGControlLoader::createNode(SGNode*, SGBReader*)
{
    // SGNodeLoader::loadNode passes this null on to its caller.
    return nullptr;
}

SGControlLoader::SGControlLoader()
{
    addSetters({
        setter<Kind::kFlag, SGControl>("enabled", &SGControl::setEnabled),
        setter<Kind::kFlag, SGControl>("selected", &SGControl::setSelected),
        setter<Kind::kControlCallback, SGControl>(
            "sgControl",
            [](SGControl* control, const ControlCallbackBinding& binding)
            {
                // Target, handler and control events come from one record, stored as a string and
                // two compact unsigned numbers.
                control->addTargetWithActionForControlEvents(binding.target, binding.handler,
                                                             binding.controlEvents);
            }),
    });
}

} // namespace engine2d::extension
