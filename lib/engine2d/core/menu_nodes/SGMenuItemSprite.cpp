/*
 * Shows one of up to three child nodes according to the item's state. Each image sits in a slot,
 * and the setters share one routine that swaps the child and then recompute which image is
 * visible. That recomputation looks at the enabled flag alone, while selected() and unselected()
 * switch the images directly for a press. The normal image sets the item's size.
 */
#include "core/menu_nodes/SGMenuItemSprite.h"

namespace engine2d
{

SGMenuItemSprite::SGMenuItemSprite() = default;

SGMenuItemSprite::~SGMenuItemSprite() = default;

SGMenuItemSprite* SGMenuItemSprite::create(SGNode* normal, SGNode* selected, SGNode* disabled)
{
    return create(normal, selected, disabled, nullptr, nullptr);
}

SGMenuItemSprite* SGMenuItemSprite::create(SGNode* normal, SGNode* selected, SGNode* disabled,
                                           SGObject* target, SEL_MenuHandler handler)
{
    auto* item = new SGMenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, target, handler);
    item->autorelease();
    return item;
}

bool SGMenuItemSprite::initWithNormalSprite(SGNode* normal, SGNode* selected, SGNode* disabled,
                                            SGObject* target, SEL_MenuHandler handler)
{
    // This comes first because the image setters below work out visibility from the enabled flag
    // it sets.
    initWithTarget(target, handler);
    setNormalImage(normal);
    // The normal image is already in place here, so passing the same node as normal and selected
    // leaves the selected slot empty, and a press goes on showing the normal image.
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (m_normalImage != nullptr)
    {
        setContentSize(m_normalImage->getContentSize());
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slot is a reference to one of the three image members, so the last line updates the member
// itself. Callers must first rule out an image that is already in the slot, since it would be
// removed again as the old one. A null image just empties the slot.
void SGMenuItemSprite::replaceImage(SGNode*& slot, SGNode* image, int tag)
{
    if (image != nullptr)
    {
        addChild(image, 0, tag);
        // Anchored at the bottom left, the image starts at the item's origin and covers the
        // content size taken from the normal image.
        image->setAnchorPoint(SGPoint(0.0f, 0.0f));
    }
    if (slot != nullptr)
    {
        removeChild(slot, true);
    }
    slot = image;
}

void SGMenuItemSprite::setNormalImage(SGNode* image)
{
    if (image == m_normalImage)
    {
        return;
    }
    replaceImage(m_normalImage, image, kNormalTag);
    if (image != nullptr)
    {
        setContentSize(image->getContentSize());
    }
    // A newly added image may be visible by itself, so visibility is worked out again to keep it
    // from showing over another one.
    updateImagesVisibility();
}

// Setting an image already in its slot (or the normal image) changes nothing: adding it again
// and removing the old one would strip the child of its actions.
void SGMenuItemSprite::setSelectedImage(SGNode* image)
{
    if (image == m_normalImage || image == m_selectedImage)
    {
        return;
    }
    replaceImage(m_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void SGMenuItemSprite::setDisabledImage(SGNode* image)
{
    if (image == m_normalImage || image == m_disabledImage)
    {
        return;
    }
    replaceImage(m_disabledImage, image, kDisableTag);
    updateImagesVisibility();
}

void SGMenuItemSprite::updateImagesVisibility()
{
    // The disabled image needs both a disabled item and a filled slot. A disabled item without
    // that image keeps its normal one visible rather than showing nothing.
    const bool showsDisabled = !m_isEnabled && m_disabledImage != nullptr;
    if (m_normalImage != nullptr)
    {
        m_normalImage->setVisible(!showsDisabled);
    }
    if (m_selectedImage != nullptr)
    {
        // Hidden even if the item is pressed at this moment; selected() is what shows it.
        m_selectedImage->setVisible(false);
    }
    if (m_disabledImage != nullptr)
    {
        m_disabledImage->setVisible(showsDisabled);
    }
}

void SGMenuItemSprite::selected()
{
    SGMenuItem::selected();
    // Without a normal image the press changes the flag alone and leaves the other images as they
    // are.
    if (m_normalImage == nullptr)
    {
        return;
    }
    if (m_disabledImage != nullptr)
    {
        m_disabledImage->setVisible(false);
    }
    if (m_selectedImage != nullptr)
    {
        m_normalImage->setVisible(false);
        m_selectedImage->setVisible(true);
    }
    else
    {
        // With no selected image the normal one stands in for it during the press.
        m_normalImage->setVisible(true);
    }
}

void SGMenuItemSprite::unselected()
{
    SGMenuItem::unselected();
    if (m_normalImage == nullptr)
    {
        return;
    }
    m_normalImage->setVisible(true);
    if (m_selectedImage != nullptr)
    {
        m_selectedImage->setVisible(false);
    }
    if (m_disabledImage != nullptr)
    {
        m_disabledImage->setVisible(false);
    }
}

void SGMenuItemSprite::setEnabled(bool enabled)
{
    // An unchanged flag skips the recomputation, so enabling an already enabled item during a
    // press does not hide its selected image.
    if (enabled != m_isEnabled)
    {
        // The flag must change first, as updateImagesVisibility reads it.
        SGMenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

SGNode* SGMenuItemSprite::getNormalImage() const
{
    return m_normalImage;
}

SGNode* SGMenuItemSprite::getSelectedImage() const
{
    return m_selectedImage;
}

SGNode* SGMenuItemSprite::getDisabledImage() const
{
    return m_disabledImage;
}

} // namespace engine2d
