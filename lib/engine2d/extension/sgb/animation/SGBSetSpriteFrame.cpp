/*
 * An instant action holding one sprite frame from creation on; at its update the target's type
 * decides whether the frame is shown or an error is logged.
 */
#include "extension/sgb/animation/SGBSetSpriteFrame.h"

#include "core/log/SGLog.h"
#include "core/sprite_nodes/SGSprite.h"

namespace engine2d::extension
{

SGBSetSpriteFrame* SGBSetSpriteFrame::create(SGSpriteFrame* frame)
{
    auto* action = new SGBSetSpriteFrame();
    action->m_frame.reset(frame);
    action->autorelease();
    return action;
}

SGObject* SGBSetSpriteFrame::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBSetSpriteFrame>(target);
    // The new object goes down as the target, so the base class fills it in instead of making
    // another.
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    copy->m_frame = m_frame;
    return copy;
}

void SGBSetSpriteFrame::update(float)
{
    SGNode* target = getTarget();
    // A missing target or frame is passed over quietly; a target of the wrong type is logged.
    if (target == nullptr || !m_frame)
    {
        return;
    }
    auto* sprite = dynamic_cast<SGSprite*>(target);
    if (sprite == nullptr)
    {
        SGLogError("SGBSetSpriteFrame: target (tag %d) is not a sprite; frame not shown",
                    target->getTag());
        return;
    }
    sprite->setDisplayFrame(m_frame.get());
}

SGSpriteFrame* SGBSetSpriteFrame::getSpriteFrame() const
{
    return m_frame.get();
}

} // namespace engine2d::extension
