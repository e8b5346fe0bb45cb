#pragma once

#include "core/base/Retained.h"
#include "core/misc_nodes/SGProgressTimer.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

// A round knob: a progress timer fills an arc with the value and the thumb turns with it. The
// value follows the angle the finger sweeps about the centre; one full turn covers the range.
class SGControlPotentiometer : public SGControl
{
public:
    SGControlPotentiometer();
    ~SGControlPotentiometer() override;

    // Autoreleased; null when a file cannot be loaded.
    static SGControlPotentiometer* create(const char* trackFile, const char* progressFile,
                                          const char* thumbFile);

    virtual bool initWithTrackAndProgressAndThumb(SGSprite* track, SGProgressTimer* progress,
                                                  SGSprite* thumb);

    // Clamped to the range; sends SGControlEventValueChanged.
    void setValue(float value);
    float getValue() const;
    // Keeps the maximum above it, then moves the value to the maximum.
    void setMinimumValue(float value);
    float getMinimumValue() const;
    // Keeps the minimum below it, then moves the value to the minimum.
    void setMaximumValue(float value);
    float getMaximumValue() const;

    virtual SGSprite* getThumbSprite() const;
    virtual void setThumbSprite(SGSprite* sprite);
    virtual SGProgressTimer* getProgressTimer() const;
    virtual void setProgressTimer(SGProgressTimer* timer);
    virtual SGPoint getPreviousLocation() const;
    virtual void setPreviousLocation(SGPoint location);

    void setEnabled(bool enabled) override;
    // Within the knob's circle.
    bool isTouchInside(SGTouch* touch) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    // Restores the thumb's tint and deselects, keeping the value.
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    void releaseThumb();

    Retained<SGSprite> m_thumbSprite;
    Retained<SGProgressTimer> m_progressTimer;
    SGPoint m_previousLocation;
    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
};

} // namespace engine2d::extension
