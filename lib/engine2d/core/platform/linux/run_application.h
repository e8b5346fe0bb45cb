#pragma once

namespace engine2d
{

class FrameClock;
class SGApplication;
struct DesktopOptions;

// The Linux main loop: makes the GL view the options ask for (it becomes the shared view the
// launch hook attaches), launches the application, then handles input and runs frames on the
// frame driver until the director shuts down, the window closes or the frame limit is
// reached; a screenshot asked for is taken from the last frame. The clock is not owned; null
// uses the steady clock. Returns the exit status: 0, or 1 when the view could not be made,
// the launch hook refused, or the screenshot was not written.
int runApplication(SGApplication& application, const DesktopOptions& options,
                   FrameClock* clock = nullptr);

} // namespace engine2d
