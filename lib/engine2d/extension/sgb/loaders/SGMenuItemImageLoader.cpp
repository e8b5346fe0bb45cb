/*
 * Creates image menu items and registers a setter for the frame of each of their three states. The
 * handler and enabled flag come from SGMenuItemLoader's constructor, which runs first.
 */
#include "extension/sgb/loaders/SGMenuItemImageLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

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

// The rows share one kind and differ only by name; each record's value is two string references.
SGMenuItemImageLoader::SGMenuItemImageLoader()
{
    // A frame that could not be found keeps the item's image.
    addSetters({
        setter<Kind::kSpriteFrame, SGMenuItemImage>(
            "normalSpriteFrame",
            unlessFrameMissing<SGMenuItemImage>(&SGMenuItemImage::setNormalSpriteFrame)),
        setter<Kind::kSpriteFrame, SGMenuItemImage>(
            "selectedSpriteFrame",
            unlessFrameMissing<SGMenuItemImage>(&SGMenuItemImage::setSelectedSpriteFrame)),
        setter<Kind::kSpriteFrame, SGMenuItemImage>(
            "disabledSpriteFrame",
            unlessFrameMissing<SGMenuItemImage>(&SGMenuItemImage::setDisabledSpriteFrame)),
    });
}

} // namespace engine2d::extension
