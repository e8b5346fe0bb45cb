#pragma once

#include "core/menu_nodes/SGMenuItemSprite.h"

namespace engine2d
{

class SGSpriteFrame;

// A sprite item whose images are sprites made from image files or sprite frames.
class SGMenuItemImage : public SGMenuItemSprite
{
public:
    // Autoreleased; a null file name leaves that image out.
    static SGMenuItemImage* create();
    static SGMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static SGMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage);
    static SGMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage, SGObject* target,
                                   SEL_MenuHandler handler);

    bool init() override;
    bool initWithNormalImage(const char* normalImage, const char* selectedImage,
                             const char* disabledImage, SGObject* target, SEL_MenuHandler handler);

    void setNormalSpriteFrame(SGSpriteFrame* frame);
    void setSelectedSpriteFrame(SGSpriteFrame* frame);
    void setDisabledSpriteFrame(SGSpriteFrame* frame);
};

} // namespace engine2d
