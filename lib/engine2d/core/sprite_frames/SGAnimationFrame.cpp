/*
 * Stores a sprite frame, its length in delay units and optional user information, and can
 * duplicate all three. The two objects sit in retained pointers, so setting a new one drops the
 * reference to the old one, and setting null clears it. Initialisation goes through the setters,
 * which lets an existing frame be initialised again.
 */
#include "core/sprite_frames/SGAnimationFrame.h"

#include "core/base/SGDictionary.h"
#include "core/sprite_frames/SGSpriteFrame.h"

namespace engine2d
{

SGAnimationFrame::SGAnimationFrame() = default;

SGAnimationFrame::~SGAnimationFrame() = default;

bool SGAnimationFrame::initWithSpriteFrame(SGSpriteFrame* spriteFrame, float delayUnits,
                                           SGDictionary* userInfo)
{
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

SGSpriteFrame* SGAnimationFrame::getSpriteFrame() const
{
    return m_spriteFrame.get();
}

void SGAnimationFrame::setSpriteFrame(SGSpriteFrame* spriteFrame)
{
    m_spriteFrame.reset(spriteFrame);
}

float SGAnimationFrame::getDelayUnits() const
{
    return m_delayUnits;
}

void SGAnimationFrame::setDelayUnits(float delayUnits)
{
    m_delayUnits = delayUnits;
}

SGDictionary* SGAnimationFrame::getUserInfo() const
{
    return m_userInfo.get();
}

void SGAnimationFrame::setUserInfo(SGDictionary* userInfo)
{
    m_userInfo.reset(userInfo);
}

SGObject* SGAnimationFrame::copyInto(SGCopyTarget* target)
{
    (void)target;
    // Each copy comes with a reference owned by this method, which must be released once the new
    // frame has retained it. The copied sprite frame still shares its texture with the original.
    SGObject* spriteFrame = m_spriteFrame ? m_spriteFrame->copy() : nullptr;
    SGObject* userInfo = m_userInfo ? m_userInfo->copy() : nullptr;
    auto* copy = new SGAnimationFrame();
    copy->initWithSpriteFrame(static_cast<SGSpriteFrame*>(spriteFrame), m_delayUnits,
                              static_cast<SGDictionary*>(userInfo));
    // The copy holds its own references now.
    if (spriteFrame != nullptr)
    {
        spriteFrame->release();
    }
    if (userInfo != nullptr)
    {
        userInfo->release();
    }
    return copy;
}

} // namespace engine2d
