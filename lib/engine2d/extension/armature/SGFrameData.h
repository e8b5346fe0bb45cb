#pragma once

#include "core/layers/SGBlendProtocol.h"
#include "extension/armature/SGBaseData.h"
#include "extension/armature/armature_constants.h"

#include <memory>
#include <string>

namespace engine2d::extension
{

// One key frame of a bone in a movement: the bone's transform at the frame (inherited), where
// the frame starts and how long it lasts, how to ease toward the next one (with the easing's
// parameters), the display, blending and the events named on it.
class SGFrameData : public SGBaseData
{
public:
    SGFrameData() = default;

    // The base fields, and from another frame also the duration, display, easing with its
    // first easingParamNumber parameters, blending and tween flag; not the frame index or the
    // event names.
    void copy(const SGBaseData* other) override;

    // Replaces the easing parameters with a copy of count values (none for 0) and sets the
    // count.
    void setEasingParams(const float* params, int count);

    int frameID = 0;
    int duration = 1;
    int tweenEasing = 0;
    int easingParamNumber = 0;
    std::unique_ptr<float[]> easingParams;
    bool isTween = true;
    int displayIndex = 0;
    sgBlendFunc blendFunc{kBlendOne, kBlendOneMinusSrcAlpha};
    std::string strEvent;
    std::string strMovement;
    std::string strSound;
    std::string strSoundEffect;
};

} // namespace engine2d::extension
