#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

#include <vector>

namespace engine2d
{

class SGAnimation;
class SGSpriteFrame;

// Plays an animation on a sprite: as the interval progresses, each frame is shown from the
// moment its share of the loop's delay units begins, loop after loop. With the animation's
// restore flag, stopping puts back the frame the sprite showed at the start. Targets that are
// not sprites are left alone. Retains the animation and the kept original frame.
class SGAnimate : public SGActionInterval
{
public:
    SGAnimate();
    ~SGAnimate() override;

    // Autoreleased; null, after logging, for a null animation.
    static SGAnimate* create(SGAnimation* animation);

    // False, after logging, for a null animation. Frames added to the animation afterwards are
    // not played.
    bool initWithAnimation(SGAnimation* animation);

    // A new SGAnimate (reference count 1) when the copy target carries none, playing a copy of
    // the animation.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;
    // Plays copies of the frames in the opposite order.
    SGActionInterval* reverse() override;

    virtual SGAnimation* getAnimation() const;
    virtual void setAnimation(SGAnimation* animation);

private:
    Retained<SGAnimation> m_animation;
    // Per frame, the progress within one loop (0 to 1) at which it is shown.
    std::vector<float> m_splitTimes;
    int m_nextFrame = 0;
    Retained<SGSpriteFrame> m_originalFrame;
    unsigned int m_executedLoops = 0;
};

} // namespace engine2d
