/*
 * Turns image files or sprite frames into sprites and passes them to the sprite item, which does
 * the showing, hiding and sizing. The shorter create overloads fill the missing arguments with
 * null and end in the five-argument one, which initialises the item and autoreleases it.
 */
#include "core/menu_nodes/SGMenuItemImage.h"

#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{

SGMenuItemImage* SGMenuItemImage::create()
{
    auto* item = new SGMenuItemImage();
    item->init();
    item->autorelease();
    return item;
}

SGMenuItemImage* SGMenuItemImage::create(const char* normalImage, const char* selectedImage)
{
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

SGMenuItemImage* SGMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

SGMenuItemImage* SGMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, SGObject* target,
                                         SEL_MenuHandler handler)
{
    auto* item = new SGMenuItemImage();
    item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, handler);
    item->autorelease();
    return item;
}

bool SGMenuItemImage::init()
{
    // Gives an enabled item without images, target or handler; the images can be set later through
    // the sprite frame setters.
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool SGMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, SGObject* target,
                                          SEL_MenuHandler handler)
{
    // A null name becomes a null node without reaching SGSprite::create, and the sprite item
    // treats a null node as an empty slot.
    auto spriteOf = [](const char* file) -> SGNode*
    { return file != nullptr ? SGSprite::create(file) : nullptr; };
    return initWithNormalSprite(spriteOf(normalImage), spriteOf(selectedImage),
                                spriteOf(disabledImage), target, handler);
}

void SGMenuItemImage::setNormalSpriteFrame(SGSpriteFrame* frame)
{
    // Each call wraps the frame in a new sprite, so the previous normal image is removed even if
    // the same frame is passed again, and the item takes the new sprite's size.
    setNormalImage(SGSprite::createWithSpriteFrame(frame));
}

void SGMenuItemImage::setSelectedSpriteFrame(SGSpriteFrame* frame)
{
    // Unlike the normal image, this one does not change the item's size.
    setSelectedImage(SGSprite::createWithSpriteFrame(frame));
}

void SGMenuItemImage::setDisabledSpriteFrame(SGSpriteFrame* frame)
{
    setDisabledImage(SGSprite::createWithSpriteFrame(frame));
}

} // namespace engine2d
