/*
 * Creates placeholders for embedded documents and adds one setter to those inherited from
 * SGNodeLoader. That setter stores the embedded document's root in the placeholder, where
 * SGNodeLoader::readProperties looks it up to direct the extra properties that follow.
 */
#include "extension/sgb/loaders/SGBFileLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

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

SGBFileLoader::SGBFileLoader()
{
    addSetters({
        setter<Kind::kSubDocument, SGNode>("sgbFile",
                                           [](SGNode* node, const Retained<SGNode>& root)
                                           {
                                               // Overrides of an embedded root reach here with
                                               // that root, of any class.
                                               auto* placeholder = dynamic_cast<SGBFile*>(node);
                                               // Null when the target is not a placeholder; the
                                               // record is then logged and dropped.
                                               if (placeholder == nullptr)
                                               {
                                                   logUnexpectedProperty("sgbFile");
                                                   return;
                                               }
                                               // Until this has run, extra properties are applied
                                               // to the placeholder itself.
                                               placeholder->setEmbeddedNode(root.get());
                                           }),
    });
}

} // namespace engine2d::extension
