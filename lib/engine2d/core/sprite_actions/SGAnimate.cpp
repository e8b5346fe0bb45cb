/*
 * Turns an interval action's progress into frame changes on a sprite. initWithAnimation works out
 * where in a loop each frame starts, and startWithTarget rewinds and, if asked, keeps the original
 * frame. update then shows the frames whose start has been reached, moving m_nextFrame forward so
 * that they are not set again in the same loop. Copying and reversing both go through
 * initWithAnimation with a new animation, so the split times are computed afresh.
 */
#include "core/sprite_actions/SGAnimate.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>

namespace engine2d
{

SGAnimate::SGAnimate() = default;

SGAnimate::~SGAnimate() = default;

SGAnimate* SGAnimate::create(SGAnimation* animation)
{
    return createInitialised<SGAnimate>([animation](SGAnimate* action)
                                        { return action->initWithAnimation(animation); });
}

bool SGAnimate::initWithAnimation(SGAnimation* animation)
{
    if (animation == nullptr)
    {
        SGLogError("SGAnimate: initWithAnimation refused a null animation");
        return false;
    }
    const float oneLoop = animation->getDuration();
    // The interval spans all loops: 0.5 seconds a loop and 3 loops make 1.5 seconds.
    initWithDuration(oneLoop * static_cast<float>(animation->getLoops()));
    m_nextFrame = 0;
    setAnimation(animation);
    m_originalFrame.reset();
    m_executedLoops = 0;

    m_splitTimes.clear();
    SGArray* frames = animation->getFrames();
    if (frames == nullptr)
    {
        return true;
    }
    m_splitTimes.reserve(frames->count());
    const float totalUnits = animation->getTotalDelayUnits();
    // For a loop of 2 seconds with frames of 1, 2 and 1 delay units, a unit is 0.5 seconds and the
    // frames start at 0, 0.25 and 0.75 of the loop.
    const float unit = oneLoop / totalUnits;
    float unitsBefore = 0.0f;
    for (SGObject* object : *frames)
    {
        if (object == nullptr)
        {
            break;
        }
        // A loop of no time (no delay units, or no time per unit) would divide 0 by 0: its
        // frames then start by their share of the units, or all at once.
        float splitTime = (unit * unitsBefore) / oneLoop;
        if (!(oneLoop > 0.0f && totalUnits > 0.0f))
        {
            splitTime = totalUnits > 0.0f ? unitsBefore / totalUnits : 0.0f;
        }
        m_splitTimes.push_back(splitTime);
        unitsBefore += static_cast<SGAnimationFrame*>(object)->getDelayUnits();
    }
    return true;
}

SGObject* SGAnimate::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGAnimate>(target);
    SGCopyTarget base(copy);
    // The base gets the object just made as its target, so it fills that one in instead of
    // creating another.
    SGActionInterval::copyInto(&base);
    if (m_animation)
    {
        auto* animation = static_cast<SGAnimation*>(m_animation->copy());
        copy->initWithAnimation(animation);
        // The action has retained the animation by now, so the reference from copy is given up.
        animation->release();
    }
    return copy;
}

void SGAnimate::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_originalFrame.reset();
    auto* sprite = dynamic_cast<SGSprite*>(target);
    if (sprite != nullptr && m_animation && m_animation->getRestoreOriginalFrame())
    {
        m_originalFrame.reset(sprite->displayFrame());
    }
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void SGAnimate::stop()
{
    auto* sprite = dynamic_cast<SGSprite*>(getTarget());
    if (sprite != nullptr && m_animation && m_animation->getRestoreOriginalFrame() &&
        m_originalFrame)
    {
        // Put back before the base class stops the action, while the sprite is still at hand as
        // the target.
        sprite->setDisplayFrame(m_originalFrame.get());
    }
    SGActionInterval::stop();
}

void SGAnimate::update(float time)
{
    auto* sprite = dynamic_cast<SGSprite*>(getTarget());
    SGArray* frames = m_animation ? m_animation->getFrames() : nullptr;
    if (sprite == nullptr || frames == nullptr)
    {
        return;
    }
    // Before the end, the progress runs through each loop in turn; at the end it stays 1 so
    // the last loop ends on its last frame.
    if (time < 1.0f)
    {
        // With 2 loops, a time of 0.6 gives 1.2: loop 1 has begun, so the frames rewind, and the
        // progress within that loop is 0.2.
        const float loopTime = time * static_cast<float>(m_animation->getLoops());
        const auto loopNumber = static_cast<unsigned int>(loopTime);
        if (loopNumber > m_executedLoops)
        {
            m_nextFrame = 0;
            ++m_executedLoops;
        }
        time = std::fmod(loopTime, 1.0f);
    }
    // Frames added to the animation after the split times were taken are not played.
    const auto count = static_cast<int>(std::min<size_t>(frames->count(), m_splitTimes.size()));
    // A long step can pass several frames at once; each is set in turn and the last one stays
    // visible. Frames are in order of start, so the first one still ahead ends the scan.
    for (int i = m_nextFrame; i < count; ++i)
    {
        if (m_splitTimes[static_cast<size_t>(i)] > time)
        {
            break;
        }
        auto* frame = static_cast<SGAnimationFrame*>(frames->objectAtIndex(i));
        sprite->setDisplayFrame(frame->getSpriteFrame());
        m_nextFrame = i + 1;
    }
}

SGActionInterval* SGAnimate::reverse()
{
    if (!m_animation)
    {
        return nullptr;
    }
    SGArray* frames = m_animation->getFrames();
    SGArray* reversed = SGArray::createWithCapacity(frames != nullptr ? frames->count() : 0);
    // Counts from the frame count down to 1 and reads i - 1, because an unsigned index cannot drop
    // below 0 to end the loop.
    for (unsigned int i = frames != nullptr ? frames->count() : 0; i > 0; --i)
    {
        SGObject* frame = frames->objectAtIndex(i - 1);
        if (frame == nullptr)
        {
            break;
        }
        if (SGObject* copied = frame->copy())
        {
            // The array keeps its own reference, and autorelease balances the one from copy.
            reversed->addObject(copied->autorelease());
        }
    }
    SGAnimation* animation =
        SGAnimation::create(reversed, m_animation->getDelayPerUnit(), m_animation->getLoops());
    // create takes no restore flag, so it is carried over separately.
    animation->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(animation);
}

SGAnimation* SGAnimate::getAnimation() const
{
    return m_animation.get();
}

// Changes only the animation held; duration and split times are set by initWithAnimation.
void SGAnimate::setAnimation(SGAnimation* animation)
{
    if (animation != m_animation.get())
    {
        m_animation.reset(animation);
    }
}

} // namespace engine2d
