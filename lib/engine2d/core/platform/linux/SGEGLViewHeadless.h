#pragma once

#include "core/platform/linux/SGEGLView.h"

namespace engine2d
{

// The view over an off-screen surface: no window, no input of its own; tests and tools drive
// it through the touch and text calls of SGEGLView.
class SGEGLViewHeadless : public SGEGLView
{
public:
    explicit SGEGLViewHeadless(std::unique_ptr<GLSurface> surface);

    // Sleeps on the clock until the time; true.
    bool waitEvents(std::int64_t untilNanoseconds, FrameClock& clock) override;

protected:
    void startTextInput() override;
    void stopTextInput() override;
    void placeTextInput(const SGRect& rectInPoints) override;
};

} // namespace engine2d
