#pragma once

#include "core/actions/SGActionInstant.h"
#include "core/base/Retained.h"
#include "core/sprite_frames/SGSpriteFrame.h"

namespace engine2d::extension
{

// Shows a sprite frame on its target when it runs: the sprite-frame changes of a keyframe
// track. Retains the frame. A target that is no sprite, or a null frame, is left as it is.
class SGBSetSpriteFrame : public SGActionInstant
{
public:
    // Autoreleased; the frame may be null.
    static SGBSetSpriteFrame* create(SGSpriteFrame* frame);
    // The copy shows the same frame object.
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    SGSpriteFrame* getSpriteFrame() const;

private:
    Retained<SGSpriteFrame> m_frame;
};

} // namespace engine2d::extension
