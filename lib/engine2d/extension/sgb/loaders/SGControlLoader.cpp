#include "extension/sgb/loaders/SGControlLoader.h"

#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

SGControlLoader* SGControlLoader::loader()
{
    auto* loader = new SGControlLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGControlLoader::createNode(SGNode*, SGBReader*)
{
    return nullptr;
}

void SGControlLoader::applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name,
                                        bool flag, SGBReader* reader)
{
    auto* control = static_cast<SGControl*>(node);
    if (name == "enabled")
    {
        control->setEnabled(flag);
    }
    else if (name == "selected")
    {
        control->setSelected(flag);
    }
    else
    {
        SGNodeLoader::applyFlagProperty(node, parent, name, flag, reader);
    }
}

void SGControlLoader::applyControlCallbackProperty(SGNode* node, SGNode* parent,
                                                   const std::string& name,
                                                   const ControlCallbackBinding& binding,
                                                   SGBReader* reader)
{
    if (name == "sgControl")
    {
        static_cast<SGControl*>(node)->addTargetWithActionForControlEvents(
            binding.target, binding.handler, binding.controlEvents);
        return;
    }
    SGNodeLoader::applyControlCallbackProperty(node, parent, name, binding, reader);
}

} // namespace engine2d::extension
