/*
 * Makes sprites and registers their setters: the shared tint group, the displayed frame and the
 * flip flags. Position, size and the other common properties are left to the base class.
 */
#include "extension/sgb/loaders/SGSpriteLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGSpriteLoader* SGSpriteLoader::loader()
{
    auto* loader = new SGSpriteLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGSpriteLoader::createNode(SGNode*, SGBReader*)
{
    return SGSprite::create();
}

SGSpriteLoader::SGSpriteLoader()
{
    // The groups are added in turn, and a later entry would replace an earlier one of the same
    // kind and name.
    addSetters(tintSetters<SGSprite>());
    addSetters({
        setter<Kind::kSpriteFrame, SGSprite>(
            "displayFrame", unlessFrameMissing<SGSprite>(&SGSprite::setDisplayFrame)),
        setter<Kind::kFlipPair, SGSprite>("flip",
                                          [](SGSprite* sprite, const SGBFlipPair& flip)
                                          {
                                              // The flags are independent, and both are written
                                              // each time: (true, false) mirrors the sprite
                                              // horizontally and clears any vertical flip.
                                              sprite->setFlipX(flip.flipX);
                                              sprite->setFlipY(flip.flipY);
                                          }),
    });
}

} // namespace engine2d::extension
