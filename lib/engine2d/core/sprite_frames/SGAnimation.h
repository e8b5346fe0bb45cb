#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGObject.h"
#include "core/math/SGRect.h"

namespace engine2d
{

class SGSpriteFrame;
class SGTexture2D;

// A sequence of animation frames, each lasting a number of delay units, with the seconds of
// one unit, how many times it plays and whether the sprite gets its original frame back at
// the end. Retains its frame array. Main thread only.
class SGAnimation : public SGObject
{
public:
    SGAnimation();
    ~SGAnimation() override;

    // Autoreleased, or null when the initialisation fails: no frames, loops 1.
    static SGAnimation* create();
    // One animation frame of 1 delay unit per sprite frame; loops 1. Null frames are left out.
    static SGAnimation* createWithSpriteFrames(SGArray* spriteFrames, float delay = 0.0f);
    // A copy of the array of animation frames (SGArray::createWithArray), so the animation
    // shares no frame objects with the caller; elements that are not animation frames are
    // left out.
    static SGAnimation* create(SGArray* animationFrames, float delayPerUnit,
                               unsigned int loops = 1);

    bool init();
    bool initWithSpriteFrames(SGArray* spriteFrames, float delay = 0.0f);
    bool initWithAnimationFrames(SGArray* animationFrames, float delayPerUnit, unsigned int loops);

    // Appends an animation frame of 1 delay unit without user information. Null is refused.
    void addSpriteFrame(SGSpriteFrame* spriteFrame);
    // The whole texture of the image file as a frame; nothing (logged) when it cannot load.
    void addSpriteFrameWithFileName(const char* fileName);
    // The rectangle (in points) of the texture as a frame.
    void addSpriteFrameWithTexture(SGTexture2D* texture, const SGRect& rect);

    virtual float getTotalDelayUnits() const;
    virtual float getDelayPerUnit() const;
    virtual void setDelayPerUnit(float delayPerUnit);
    // Total delay units × delay per unit, in seconds.
    virtual float getDuration() const;
    virtual SGArray* getFrames() const;
    // Retains the new array, releases the old one; the total delay units stay as they are.
    virtual void setFrames(SGArray* frames);
    virtual bool getRestoreOriginalFrame() const;
    virtual void setRestoreOriginalFrame(bool restoreOriginalFrame);
    virtual unsigned int getLoops() const;
    virtual void setLoops(unsigned int loops);

    // A new animation (reference count 1) with copies of the frames and the same values.
    SGObject* copyInto(SGCopyTarget* target) override;

private:
    float m_totalDelayUnits = 0.0f;
    float m_delayPerUnit = 0.0f;
    Retained<SGArray> m_frames;
    bool m_restoreOriginalFrame = false;
    unsigned int m_loops = 0;
};

} // namespace engine2d
