#include "extension/sgb/loaders/SGMenuItemImageLoader.h"

namespace engine2d::extension
{

SGMenuItemImageLoader* SGMenuItemImageLoader::loader()
{
    auto* loader = new SGMenuItemImageLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGMenuItemImageLoader::createNode(SGNode*, SGBReader*)
{
    return SGMenuItemImage::create();
}

void SGMenuItemImageLoader::applySpriteFrameProperty(SGNode* node, SGNode* parent,
                                                     const std::string& name, SGSpriteFrame* frame,
                                                     SGBReader* reader)
{
    auto* item = static_cast<SGMenuItemImage*>(node);
    if (name == "normalSpriteFrame" || name == "selectedSpriteFrame" ||
        name == "disabledSpriteFrame")
    {
        // A frame that could not be found keeps the item's image.
        if (frame == nullptr)
        {
            return;
        }
        if (name == "normalSpriteFrame")
        {
            item->setNormalSpriteFrame(frame);
        }
        else if (name == "selectedSpriteFrame")
        {
            item->setSelectedSpriteFrame(frame);
        }
        else
        {
            item->setDisabledSpriteFrame(frame);
        }
        return;
    }
    SGMenuItemLoader::applySpriteFrameProperty(node, parent, name, frame, reader);
}

} // namespace engine2d::extension
