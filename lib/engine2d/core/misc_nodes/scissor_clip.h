#pragma once

namespace engine2d
{

// Keeps the GL scissor test's switch and box for the time a clipping node draws, and puts
// both back afterwards, so that content drawn after a nested region is clipped to the outer
// box again. Main (GL) thread only.
class ScissorClipScope
{
public:
    ScissorClipScope();
    ~ScissorClipScope();
    ScissorClipScope(const ScissorClipScope&) = delete;
    ScissorClipScope& operator=(const ScissorClipScope&) = delete;

private:
    bool m_wasEnabled = false;
    int m_box[4] = {};
};

} // namespace engine2d
