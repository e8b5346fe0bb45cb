#pragma once

#include "core/base/Retained.h"
#include "extension/controls/SGControl.h"
#include "extension/controls/SGControlSwitchSprite.h"

namespace engine2d::extension
{

// An on/off switch: a tap toggles it, a drag leaves it on the side where the finger lifts; it
// then slides there in 0.2 s. Every setOn sends one SGControlEventValueChanged.
class SGControlSwitch : public SGControl
{
public:
    SGControlSwitch();
    ~SGControlSwitch() override;

    // Autoreleased; null when the picture cannot be built.
    static SGControlSwitch* create(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                   SGSprite* thumb);
    static SGControlSwitch* create(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                   SGSprite* thumb, SGLabelTTF* onLabel, SGLabelTTF* offLabel);

    bool initWithMask(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite, SGSprite* thumb,
                      SGLabelTTF* onLabel, SGLabelTTF* offLabel);

    void setOn(bool isOn);
    void setOn(bool isOn, bool animated);
    bool isOn() const;
    bool hasMoved() const;
    SGControlSwitchSprite* getSwitchSprite() const;

    // Dims the picture; the control state stays as it is.
    void setEnabled(bool enabled) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    // Slides back to the current side and sends nothing.
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    void releaseThumb();
    void slideTo(float target);

    Retained<SGControlSwitchSprite> m_switchSprite;
    float m_initialTouchXPosition = 0;
    bool m_hasMoved = false;
    bool m_isOn = false;
};

} // namespace engine2d::extension
