#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGDictionary;
class SGSpriteFrame;

// One step of an animation: a sprite frame shown for a number of the animation's delay
// units, with optional user information that the animate action posts when the frame shows.
// Retains the frame and the information. Main thread only.
class SGAnimationFrame : public SGObject
{
public:
    SGAnimationFrame();
    ~SGAnimationFrame() override;

    // Sets the three values; always true.
    bool initWithSpriteFrame(SGSpriteFrame* spriteFrame, float delayUnits, SGDictionary* userInfo);

    virtual SGSpriteFrame* getSpriteFrame() const;
    virtual void setSpriteFrame(SGSpriteFrame* spriteFrame);
    virtual float getDelayUnits() const;
    virtual void setDelayUnits(float delayUnits);
    // May be null.
    virtual SGDictionary* getUserInfo() const;
    virtual void setUserInfo(SGDictionary* userInfo);

    // A new animation frame (reference count 1) holding copies of the sprite frame and the
    // user information (a null one stays null).
    SGObject* copyInto(SGCopyTarget* target) override;

private:
    Retained<SGSpriteFrame> m_spriteFrame;
    float m_delayUnits = 0.0f;
    Retained<SGDictionary> m_userInfo;
};

} // namespace engine2d
