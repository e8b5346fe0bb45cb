#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

// A horizontal track with a progress bar cut at the thumb; the value follows the finger's x.
// Values set by touch stay within the allowed range, values set by code within the range.
class SGControlSlider : public SGControl
{
public:
    SGControlSlider();
    ~SGControlSlider() override;

    // Autoreleased; null when a file cannot be loaded or the initialiser fails.
    static SGControlSlider* create(const char* backgroundFile, const char* progressFile,
                                   const char* thumbFile);
    // Autoreleased; null when a sprite is missing.
    static SGControlSlider* create(SGSprite* background, SGSprite* progress, SGSprite* thumb);

    virtual bool initWithBackgroundAndProgressAndThumb(SGSprite* background, SGSprite* progress,
                                                       SGSprite* thumb);

    virtual float getValue() const;
    // Clamped to the range; sends SGControlEventValueChanged.
    virtual void setValue(float value);
    virtual float getMinimumValue() const;
    // Also the minimum allowed value; keeps the maximum above it.
    virtual void setMinimumValue(float value);
    virtual float getMaximumValue() const;
    // Also the maximum allowed value; keeps the minimum below it.
    virtual void setMaximumValue(float value);
    virtual float getMinimumAllowedValue() const;
    virtual void setMinimumAllowedValue(float value);
    virtual float getMaximumAllowedValue() const;
    virtual void setMaximumAllowedValue(float value);
    virtual SGSprite* getThumbSprite() const;
    virtual void setThumbSprite(SGSprite* sprite);
    virtual SGSprite* getProgressSprite() const;
    virtual void setProgressSprite(SGSprite* sprite);
    virtual SGSprite* getBackgroundSprite() const;
    virtual void setBackgroundSprite(SGSprite* sprite);

    void setEnabled(bool enabled) override;
    void layoutContents() override;
    // The bounding box widened by the thumb's width.
    bool isTouchInside(SGTouch* touch) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    // Restores the thumb's tint and deselects, keeping the value.
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    // The touch's x in node space, within the track.
    SGPoint locationFromTouch(SGTouch* touch);
    float valueForLocation(SGPoint location) const;

    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 0;
    Retained<SGSprite> m_thumbSprite;
    Retained<SGSprite> m_progressSprite;
    Retained<SGSprite> m_backgroundSprite;
};

} // namespace engine2d::extension
