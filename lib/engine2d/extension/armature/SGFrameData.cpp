/*
 * Copies bone key frames, giving each frame its own easing parameter array, so that copies share
 * no storage.
 */
#include "extension/armature/SGFrameData.h"

#include <algorithm>

namespace engine2d::extension
{

void SGFrameData::copy(const SGBaseData* other)
{
    SGBaseData::copy(other);
    const auto* frame = dynamic_cast<const SGFrameData*>(other);
    if (frame == nullptr)
    {
        return;
    }
    duration = frame->duration;
    displayIndex = frame->displayIndex;
    tweenEasing = frame->tweenEasing;
    // A count without an array copies nothing.
    setEasingParams(frame->easingParams.get(),
                    frame->easingParams != nullptr ? frame->easingParamNumber : 0);
    blendFunc = frame->blendFunc;
    isTween = frame->isTween;
}

void SGFrameData::setEasingParams(const float* params, int count)
{
    // The frame's own array, as when a frame is copied onto itself, must not reach the reset
    // below: that would free the values before they are read. Two null pointers also end here.
    if (params == easingParams.get())
    {
        easingParamNumber = count;
        return;
    }
    easingParams.reset();
    easingParamNumber = std::max(count, 0);
    if (easingParamNumber == 0)
    {
        return;
    }
    easingParams.reset(new float[static_cast<size_t>(easingParamNumber)]);
    std::copy(params, params + easingParamNumber, easingParams.get());
}

} // namespace engine2d::extension
