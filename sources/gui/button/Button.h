#pragma once

#include "gui/image/IImage.h"
#include "gui/widget/Widget.h"
#include "gui/widget/skin_images.h"

namespace gui
{

// Skin states the pressable widgets use.
constexpr int kSkinStateNormal = 0;
constexpr int kSkinStateHover = 1;
constexpr int kSkinStateDown = 2;

// A pressable widget that shows the skin image of its state: down while pressed, normal
// again on release or cancel, posting EVENT_BUTTON_DOWN and EVENT_BUTTON_UP. With scaling
// on it is drawn at 0.8 of its size about its centre while pressed. Holds its current image.
class Button : public Widget
{
public:
    // Scale of a pressed button with scaling on.
    static constexpr float kPressedScale = 0.8f;

    // Autoreleased.
    static Button* create();

    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchEnded(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;
    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;
    // Takes effect at the next refresh.
    virtual void enableScale(bool enabled);

    IImage* getCurrentImage() const
    {
        return m_image.get();
    }
    // The pressed-scale matrix while pressed with scaling on, else null.
    const float* getPressedMatrix() const
    {
        return m_pressedMatrix;
    }

protected:
    // The skin's image at index becomes the current one when the skin has it.
    void chooseBackground(int index);
    // The current image gets the widget's colour and rectangle, clipped to the parent's.
    void layoutBackground();
    void updatePressedMatrix();
    // The world matrix, else the pressed matrix.
    const float* getDrawMatrix() const;
    // Keeps the skin images' placements of this refresh; every refresh ends with it.
    virtual void rememberPlacements();

    engine2d::Retained<IImage> m_image;
    ImagePlacement m_imagePlacement;
    const float* m_pressedMatrix = nullptr;
    float m_pressedMatrixStorage[16] = {};
    bool m_isScaleEnabled = false;
};

} // namespace gui
