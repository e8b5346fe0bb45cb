/*
 * Creates menus; with no constructor of its own, the loader accepts just the properties
 * SGLayerLoader registers.
 */
#include "extension/sgb/loaders/SGMenuLoader.h"

namespace engine2d::extension
{

SGMenuLoader* SGMenuLoader::loader()
{
    auto* loader = new SGMenuLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGMenuLoader::createNode(SGNode*, SGBReader*)
{
    return SGMenu::create();
}

} // namespace engine2d::extension
