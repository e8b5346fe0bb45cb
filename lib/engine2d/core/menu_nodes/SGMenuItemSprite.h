#pragma once

#include "core/menu_nodes/SGMenuItem.h"

namespace engine2d
{

class SGSpriteFrame;

// Tags of a sprite item's image children.
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisableTag = 0x3;

// A menu item showing one of three image nodes: normal, selected while pressed, disabled while
// disabled (the normal one when there is no disabled image).
class SGMenuItemSprite : public SGMenuItem
{
public:
    SGMenuItemSprite();
    ~SGMenuItemSprite() override;

    // Autoreleased; any image may be null.
    static SGMenuItemSprite* create(SGNode* normal, SGNode* selected, SGNode* disabled = nullptr);
    static SGMenuItemSprite* create(SGNode* normal, SGNode* selected, SGNode* disabled,
                                    SGObject* target, SEL_MenuHandler handler);

    bool initWithNormalSprite(SGNode* normal, SGNode* selected, SGNode* disabled, SGObject* target,
                              SEL_MenuHandler handler);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    virtual SGNode* getNormalImage() const;
    virtual void setNormalImage(SGNode* image);
    virtual SGNode* getSelectedImage() const;
    virtual void setSelectedImage(SGNode* image);
    virtual SGNode* getDisabledImage() const;
    virtual void setDisabledImage(SGNode* image);
    virtual void updateImagesVisibility();

protected:
    // Puts the image in the slot as a child with the tag, removing the slot's old image.
    void replaceImage(SGNode*& slot, SGNode* image, int tag);

    SGNode* m_normalImage = nullptr;
    SGNode* m_selectedImage = nullptr;
    SGNode* m_disabledImage = nullptr;
};

} // namespace engine2d
