#pragma once

#include "core/actions/SGActionTweenDelegate.h"
#include "core/base/Retained.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"

namespace engine2d::extension
{

// The picture of a switch: the on image followed by the off image (with optional labels) as a
// strip moved by the slider position, rendered into one off-screen texture of the mask's size
// and drawn through the mask's alpha. The thumb is a child drawn on top.
class SGControlSwitchSprite : public SGSprite, public SGActionTweenDelegate
{
public:
    SGControlSwitchSprite();
    ~SGControlSwitchSprite() override;

    // False when the mask has no texture or a sprite is missing; labels may be null.
    bool initWithMask(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite, SGSprite* thumb,
                      SGLabelTTF* onLabel, SGLabelTTF* offLabel);

    // Clamped between the off and the on position; re-renders the strip.
    virtual void setSliderXPosition(float x);
    float getSliderXPosition() const;
    virtual float getOnPosition() const;
    virtual void setOnPosition(float x);
    virtual float getOffPosition() const;
    virtual void setOffPosition(float x);
    virtual SGTexture2D* getMaskTexture() const;
    virtual void setMaskTexture(SGTexture2D* texture);
    virtual int getTextureLocation() const;
    virtual void setTextureLocation(int location);
    virtual int getMaskLocation() const;
    virtual void setMaskLocation(int location);
    virtual SGSprite* getOnSprite() const;
    virtual void setOnSprite(SGSprite* sprite);
    virtual SGSprite* getOffSprite() const;
    virtual void setOffSprite(SGSprite* sprite);
    virtual SGSprite* getThumbSprite() const;
    virtual void setThumbSprite(SGSprite* sprite);
    virtual SGLabelTTF* getOnLabel() const;
    virtual void setOnLabel(SGLabelTTF* label);
    virtual SGLabelTTF* getOffLabel() const;
    virtual void setOffLabel(SGLabelTTF* label);

    // Places the strip's parts for the slider position and renders them into the texture.
    void needsLayout();
    void draw() override;
    // Any key moves the slider.
    void updateTweenAction(float value, const char* key) override;

private:
    float m_sliderXPosition = 0;
    float m_onPosition = 0;
    float m_offPosition = 0;
    Retained<SGTexture2D> m_maskTexture;
    int m_textureLocation = 0;
    int m_maskLocation = 0;
    Retained<SGSprite> m_onSprite;
    Retained<SGSprite> m_offSprite;
    Retained<SGSprite> m_thumbSprite;
    Retained<SGLabelTTF> m_onLabel;
    Retained<SGLabelTTF> m_offLabel;
    // One target for every re-render, made at the mask's size.
    Retained<SGRenderTexture> m_strip;
};

} // namespace engine2d::extension
