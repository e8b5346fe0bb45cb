/*
 * Makes nine-slice sprites and registers the setters that fill them from a document. Everything
 * specific to the class is set up in the constructor, on top of the setters inherited from
 * SGNodeLoader.
 */
#include "extension/sgb/loaders/SGScale9SpriteLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGScale9SpriteLoader* SGScale9SpriteLoader::loader()
{
    auto* loader = new SGScale9SpriteLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGScale9SpriteLoader::createNode(SGNode*, SGBReader*)
{
    return SGScale9Sprite::create();
}

SGScale9SpriteLoader::SGScale9SpriteLoader()
{
    // Ignoring "contentSize" is more than leaving it out: the entry replaces the base setter,
    // which would otherwise apply the size to the sprite beside the one from "preferedSize". The
    // four insets are separate float records, so a document may give just some of them and the
    // others keep the sprite's own values.
    addSetters({
        setter<Kind::kSpriteFrame, SGScale9Sprite>(
            "spriteFrame", unlessFrameMissing<SGScale9Sprite>(&SGScale9Sprite::setSpriteFrame)),
        setter<Kind::kColor, SGScale9Sprite>("color", &SGScale9Sprite::setColor),
        setter<Kind::kByte, SGScale9Sprite>("opacity", &SGScale9Sprite::setOpacity),
        ignored(Kind::kBlendFunc, "blendFunc"),
        setter<Kind::kSize, SGScale9Sprite>("preferedSize", &SGScale9Sprite::setPreferredSize),
        ignored(Kind::kSize, "contentSize"),
        setter<Kind::kFloat, SGScale9Sprite>("insetLeft", &SGScale9Sprite::setInsetLeft),
        setter<Kind::kFloat, SGScale9Sprite>("insetTop", &SGScale9Sprite::setInsetTop),
        setter<Kind::kFloat, SGScale9Sprite>("insetRight", &SGScale9Sprite::setInsetRight),
        setter<Kind::kFloat, SGScale9Sprite>("insetBottom", &SGScale9Sprite::setInsetBottom),
    });
}

} // namespace engine2d::extension
