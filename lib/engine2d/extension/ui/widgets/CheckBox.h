#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGSprite;
}

namespace engine2d::ui
{

enum CheckBoxEventType
{
    CHECKBOX_STATE_EVENT_SELECTED = 0,
    CHECKBOX_STATE_EVENT_UNSELECTED = 1,
};

// A box that a tap toggles: five sprites (box, box selected, cross, box disabled, cross
// disabled) fitted to the widget, and a selection event after each toggle.
class CheckBox : public Widget
{
public:
    static CheckBox* create();
    bool init() override;

    void loadTextures(const char* box, const char* boxSelected, const char* cross,
                      const char* boxDisabled, const char* crossDisabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    // Each ignores a null or empty name.
    void loadTextureBackGround(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundSelected(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCross(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundDisabled(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCrossDisabled(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    // No event.
    void setSelectedState(bool selected);
    bool getSelectedState() const;
    // Events CheckBoxEventType; the target is not retained.
    void addEventListenerCheckBox(SGObject* target, SEL_WidgetEvent selector);

    // A tap that ends on the box toggles it: the touch event, then the selection event.
    void onTouchEnded(SGTouch* touch, SGEvent* event) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

    enum class Part
    {
        kBox,
        kBoxSelected,
        kCross,
        kBoxDisabled,
        kCrossDisabled,
    };
    SGSprite* getRenderer(Part part) const;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void showDisabledState() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    struct Image
    {
        SGSprite* sprite = nullptr;
        std::string file;
        TextureResType type = UI_TEX_TYPE_LOCAL;
    };

    void loadImage(Part part, const char* file, TextureResType type);
    void fitImage(Part part);
    Image& image(Part part);

    Image m_images[5];
    bool m_isSelected = true;
    EventListener m_listener;
};

} // namespace engine2d::ui
