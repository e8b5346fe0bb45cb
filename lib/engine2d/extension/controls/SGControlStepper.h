#pragma once

#include "core/base/Retained.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

// A minus and a plus half side by side: a tap steps the value, holding a half repeats the step
// (first after 0.45 s, then every third 0.15 s tick, from the twelfth tick on every tick).
class SGControlStepper : public SGControl
{
public:
    SGControlStepper();
    ~SGControlStepper() override;

    // Autoreleased; null when a sprite is missing.
    static SGControlStepper* create(SGSprite* minusSprite, SGSprite* plusSprite);

    virtual bool initWithMinusAndPlusSprites(SGSprite* minusSprite, SGSprite* plusSprite);

    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double value);
    virtual void setMaximumValue(double value);
    virtual void setValue(double value);
    virtual double getValue() const;
    virtual void setStepValue(double value);
    // Past an end the value stops there, or continues at the other end when it wraps.
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() const;
    virtual SGSprite* getMinusSprite() const;
    virtual void setMinusSprite(SGSprite* sprite);
    virtual SGSprite* getPlusSprite() const;
    virtual void setPlusSprite(SGSprite* sprite);
    virtual SGLabelTTF* getMinusLabel() const;
    virtual void setMinusLabel(SGLabelTTF* label);
    virtual SGLabelTTF* getPlusLabel() const;
    virtual void setPlusLabel(SGLabelTTF* label);

    // One repeat tick.
    void update(float dt) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    // Stops the repeat and restores the halves, without a final step.
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    enum class Part
    {
        kMinus,
        kPlus,
        kNone,
    };

    void choosePart(SGPoint location);
    void startAutorepeat();
    void stopAutorepeat();
    void releaseHalves();

    Retained<SGSprite> m_minusSprite;
    Retained<SGSprite> m_plusSprite;
    Retained<SGLabelTTF> m_minusLabel;
    Retained<SGLabelTTF> m_plusLabel;
    double m_value = 0;
    bool m_isContinuous = false;
    bool m_doesAutorepeat = false;
    bool m_doesWrap = false;
    double m_minimumValue = 0;
    double m_maximumValue = 0;
    double m_stepValue = 0;
    bool m_isTouchInside = false;
    Part m_touchedPart = Part::kNone;
    int m_autorepeatCount = 0;
};

} // namespace engine2d::extension
