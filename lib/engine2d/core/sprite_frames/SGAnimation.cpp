/*
 * Builds a list of animation frames and keeps the timing that turns it into a duration. The
 * factories lead to two initialisers: one wraps plain sprite frames, the other copies ready
 * animation frames and drops foreign elements. Both rebuild the total of delay units from zero,
 * and appending a frame later adds to it. Replacing the array directly does not recount, so the
 * total and the array stay in step only when frames come in through the initialisers or the add
 * methods.
 */
#include "core/sprite_frames/SGAnimation.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

namespace engine2d
{

namespace
{
// Playing reads every frame as an animation frame.
constexpr SGElementClass kFrameClass = elementClassOf<SGAnimationFrame>("SGAnimationFrame");
// The total delay units and a running SGAnimate's frame times count in the array.
constexpr SGContainerOwner kFramesOwner{"SGAnimation", "addSpriteFrame"};
} // namespace

SGAnimation::SGAnimation() = default;

SGAnimation::~SGAnimation() = default;

SGAnimation* SGAnimation::create()
{
    return createInitialised<SGAnimation>([](SGAnimation* animation) { return animation->init(); });
}

SGAnimation* SGAnimation::createWithSpriteFrames(SGArray* spriteFrames, float delay)
{
    return createInitialised<SGAnimation>(
        [&](SGAnimation* animation)
        { return animation->initWithSpriteFrames(spriteFrames, delay); });
}

SGAnimation* SGAnimation::create(SGArray* animationFrames, float delayPerUnit, unsigned int loops)
{
    return createInitialised<SGAnimation>(
        [&](SGAnimation* animation)
        { return animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops); });
}

// Goes through the common initialiser without frames, which still installs an empty array, so
// getFrames is not null afterwards.
bool SGAnimation::init()
{
    return initWithAnimationFrames(nullptr, 0.0f, 1);
}

bool SGAnimation::initWithSpriteFrames(SGArray* spriteFrames, float delay)
{
    m_loops = 1;
    m_delayPerUnit = delay;
    // Must be zero before the loop, as addSpriteFrame adds 1 per frame. Three sprite frames with a
    // delay of 0.1 give 3 units and a duration of 0.3 seconds.
    m_totalDelayUnits = 0.0f;
    setFrames(SGArray::create());
    if (spriteFrames != nullptr)
    {
        for (SGObject* object : *spriteFrames)
        {
            // An element of another class casts to null, which addSpriteFrame drops without
            // counting a unit.
            addSpriteFrame(dynamic_cast<SGSpriteFrame*>(object));
        }
    }
    return true;
}

bool SGAnimation::initWithAnimationFrames(SGArray* animationFrames, float delayPerUnit,
                                          unsigned int loops)
{
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    m_totalDelayUnits = 0.0f;
    // A second array takes just the copies that pass the cast, and the total grows with them.
    // Frames of 1 and 2 units plus a string give two frames and a total of 3.
    SGArray* frames = SGArray::create();
    if (SGArray* copies = SGArray::createWithArray(animationFrames))
    {
        for (SGObject* object : *copies)
        {
            if (auto* frame = dynamic_cast<SGAnimationFrame*>(object))
            {
                frames->addObject(frame);
                m_totalDelayUnits += frame->getDelayUnits();
            }
        }
    }
    setFrames(frames);
    return true;
}

void SGAnimation::addSpriteFrame(SGSpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr)
    {
        return;
    }
    // There is no array yet on an animation that was never initialised, or after setFrames with
    // null.
    if (!m_frames)
    {
        setFrames(SGArray::create());
    }
    auto* frame = new SGAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, 1.0f, nullptr);
    m_frames->addObject(frame);
    frame->release();
    // Has to match the 1.0f given to the frame above, or the duration drifts from the frames.
    m_totalDelayUnits += 1.0f;
}

void SGAnimation::addSpriteFrameWithFileName(const char* fileName)
{
    SGTexture2D* texture = SGTextureCache::sharedTextureCache()->addImage(fileName);
    if (texture == nullptr)
    {
        // The texture cache logged the file and the cause once.
        return;
    }
    const SGSize size = texture->getContentSize();
    addSpriteFrame(
        SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, size.width, size.height)));
}

void SGAnimation::addSpriteFrameWithTexture(SGTexture2D* texture, const SGRect& rect)
{
    addSpriteFrame(SGSpriteFrame::createWithTexture(texture, rect));
}

// Counted as frames come in; changing the units of a frame already in the list does not alter it.
float SGAnimation::getTotalDelayUnits() const
{
    return m_totalDelayUnits;
}

float SGAnimation::getDelayPerUnit() const
{
    return m_delayPerUnit;
}

void SGAnimation::setDelayPerUnit(float delayPerUnit)
{
    m_delayPerUnit = delayPerUnit;
}

float SGAnimation::getDuration() const
{
    return m_totalDelayUnits * m_delayPerUnit;
}

SGArray* SGAnimation::getFrames() const
{
    return m_frames.get();
}

void SGAnimation::setFrames(SGArray* frames)
{
    if (frames != nullptr)
    {
        // The marks go on the caller's own array, which is then shared, not copied.
        frames->setElementClass(&kFrameClass);
        frames->setOwner(&kFramesOwner);
    }
    m_frames.reset(frames);
}

bool SGAnimation::getRestoreOriginalFrame() const
{
    return m_restoreOriginalFrame;
}

void SGAnimation::setRestoreOriginalFrame(bool restoreOriginalFrame)
{
    m_restoreOriginalFrame = restoreOriginalFrame;
}

unsigned int SGAnimation::getLoops() const
{
    return m_loops;
}

void SGAnimation::setLoops(unsigned int loops)
{
    m_loops = loops;
}

SGObject* SGAnimation::copyInto(SGCopyTarget* target)
{
    (void)target;
    auto* copy = new SGAnimation();
    // Copies the frames and recounts their units instead of taking over the stored total. The
    // initialiser does not touch the restore flag, so that follows separately.
    copy->initWithAnimationFrames(m_frames.get(), m_delayPerUnit, m_loops);
    copy->setRestoreOriginalFrame(m_restoreOriginalFrame);
    return copy;
}

} // namespace engine2d
