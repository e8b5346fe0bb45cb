#include "extension/sgb/loaders/SGScrollViewLoader.h"

namespace engine2d::extension
{

SGScrollViewLoader* SGScrollViewLoader::loader()
{
    auto* loader = new SGScrollViewLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGScrollViewLoader::createNode(SGNode*, SGBReader*)
{
    return SGScrollView::create();
}

void SGScrollViewLoader::applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                                           const SGSize& size, SGBReader* reader)
{
    if (name == "contentSize")
    {
        static_cast<SGScrollView*>(node)->setViewSize(size);
        return;
    }
    SGNodeLoader::applySizeProperty(node, parent, name, size, reader);
}

void SGScrollViewLoader::applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name,
                                           bool flag, SGBReader* reader)
{
    auto* view = static_cast<SGScrollView*>(node);
    if (name == "clipsToBounds")
    {
        view->setClippingToBounds(flag);
    }
    else if (name == "bounces")
    {
        view->setBounceable(flag);
    }
    else
    {
        SGNodeLoader::applyFlagProperty(node, parent, name, flag, reader);
    }
}

void SGScrollViewLoader::applySubDocumentProperty(SGNode* node, SGNode* parent,
                                                  const std::string& name, SGNode* subDocumentRoot,
                                                  SGBReader* reader)
{
    if (name == "container")
    {
        auto* view = static_cast<SGScrollView*>(node);
        view->setContainer(subDocumentRoot);
        view->updateInset();
        return;
    }
    SGNodeLoader::applySubDocumentProperty(node, parent, name, subDocumentRoot, reader);
}

void SGScrollViewLoader::applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                            float value, SGBReader* reader)
{
    if (name == "scale")
    {
        static_cast<SGScrollView*>(node)->setScale(value);
        return;
    }
    SGNodeLoader::applyFloatProperty(node, parent, name, value, reader);
}

void SGScrollViewLoader::applyLabeledIntegerProperty(SGNode* node, SGNode* parent,
                                                     const std::string& name, int value,
                                                     SGBReader* reader)
{
    if (name == "direction")
    {
        static_cast<SGScrollView*>(node)->setDirection(value);
        return;
    }
    SGNodeLoader::applyLabeledIntegerProperty(node, parent, name, value, reader);
}

} // namespace engine2d::extension
