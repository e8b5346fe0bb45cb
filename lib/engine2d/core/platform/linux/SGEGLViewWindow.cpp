#include "core/platform/linux/SGEGLViewWindow.h"

#include "core/platform/SGMessageBox.h"
#include "core/platform/linux/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace engine2d
{

namespace
{
// Longest single wait, so a clock that moves by other means is looked at again.
constexpr std::int64_t kMaxWaitMilliseconds = 100;
constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;
} // namespace

SGEGLViewWindow::SGEGLViewWindow(std::unique_ptr<GLSurface> surface)
    : SGEGLView(std::move(surface)), m_input(*this)
{
    // SDL starts with text input on; the engine asks for it when a text receiver attaches.
    SDL_StopTextInput();
}

bool SGEGLViewWindow::waitEvents(std::int64_t untilNanoseconds, FrameClock& clock)
{
    // Between frames: the message boxes scripts asked for block here, not inside a frame.
    for (const PendingMessageBox& box : takePendingMessageBoxes())
    {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(), box.message.c_str(),
                                 nullptr);
    }
    // A frame due now keeps the frame before it held, its drawing overlapping this one's
    // update; with time to wait it is shown now.
    if (untilNanoseconds > clock.nowNanoseconds())
    {
        presentHeldFrame();
    }
    bool isQuitRequested = false;
    SDL_Event event;
    while (true)
    {
        const std::int64_t remaining = untilNanoseconds - clock.nowNanoseconds();
        if (remaining <= 0)
        {
            break;
        }
        const std::int64_t waitMs =
            std::min(kMaxWaitMilliseconds,
                     (remaining + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) != 0 &&
            !m_input.handleEvent(event))
        {
            isQuitRequested = true;
        }
    }
    while (SDL_PollEvent(&event) != 0)
    {
        if (!m_input.handleEvent(event))
        {
            isQuitRequested = true;
        }
    }
    return !isQuitRequested;
}

void SGEGLViewWindow::startTextInput()
{
    SDL_StartTextInput();
}

void SGEGLViewWindow::stopTextInput()
{
    SDL_StopTextInput();
}

void SGEGLViewWindow::placeTextInput(const SGRect& rectInPoints)
{
    SDL_Rect rect;
    rect.x = static_cast<int>(rectInPoints.origin.x);
    rect.y = static_cast<int>(rectInPoints.origin.y);
    rect.w = static_cast<int>(rectInPoints.size.width);
    rect.h = static_cast<int>(rectInPoints.size.height);
    SDL_SetTextInputRect(&rect);
}

} // namespace engine2d
