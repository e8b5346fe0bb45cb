/*
 * Implements the view's waiting as a plain sleep on the given clock.
 */
#include "core/platform/linux/SGEGLViewHeadless.h"

#include "core/platform/linux/FrameClock.h"

namespace engine2d
{

SGEGLViewHeadless::SGEGLViewHeadless(std::unique_ptr<GLSurface> surface)
    : SGEGLView(std::move(surface))
{
}

bool SGEGLViewHeadless::waitEvents(std::int64_t untilNanoseconds, FrameClock& clock)
{
    clock.sleepUntil(untilNanoseconds);
    return true;
}

// This hook and the two below are pure virtual in the base, so they need bodies.
void SGEGLViewHeadless::startTextInput()
{
}

void SGEGLViewHeadless::stopTextInput()
{
}

void SGEGLViewHeadless::placeTextInput(const SGRect& /*rectInPoints*/)
{
}

} // namespace engine2d
