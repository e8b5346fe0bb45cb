#include "extension/sgb/loaders/SGBFileLoader.h"

namespace engine2d::extension
{

SGBFileLoader* SGBFileLoader::loader()
{
    auto* loader = new SGBFileLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGBFileLoader::createNode(SGNode*, SGBReader*)
{
    return SGBFile::create();
}

void SGBFileLoader::applySubDocumentProperty(SGNode* node, SGNode* parent, const std::string& name,
                                             SGNode* subDocumentRoot, SGBReader* reader)
{
    // Overrides of an embedded root reach here with that root, of any class.
    auto* placeholder = dynamic_cast<SGBFile*>(node);
    if (name == "sgbFile" && placeholder != nullptr)
    {
        placeholder->setEmbeddedNode(subDocumentRoot);
        return;
    }
    SGNodeLoader::applySubDocumentProperty(node, parent, name, subDocumentRoot, reader);
}

} // namespace engine2d::extension
