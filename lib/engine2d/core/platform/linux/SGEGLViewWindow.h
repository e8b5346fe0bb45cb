#pragma once

#include "core/platform/linux/SGEGLView.h"
#include "core/platform/linux/sdl_input.h"

namespace engine2d
{

// The view over a desktop window: its input comes from SDL's event queue.
class SGEGLViewWindow : public SGEGLView
{
public:
    explicit SGEGLViewWindow(std::unique_ptr<GLSurface> surface);

    // Handles SDL events as they come until the time; false after a quit request.
    bool waitEvents(std::int64_t untilNanoseconds, FrameClock& clock) override;

protected:
    void startTextInput() override;
    void stopTextInput() override;
    void placeTextInput(const SGRect& rectInPoints) override;

private:
    SdlInput m_input;
};

} // namespace engine2d
