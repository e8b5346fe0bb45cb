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

void SGBFileLoader::applySubDocumentProperty(SGNode* node, SGNode* parent, const std::string& name, SGNode* subDocumentRoot,
    SGBReader* reader)
{
    if (name == "sgbFile")
    {
        static_cast<SGBFile*>(node)->setEmbeddedNode(subDocumentRoot);
        return;
    }
    SGNodeLoader::applySubDocumentProperty(node, parent, name, subDocumentRoot, reader);
}

} // namespace engine2d::extension
