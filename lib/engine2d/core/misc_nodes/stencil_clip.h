#pragma once

#include <functional>

namespace engine2d
{

// One nesting level of stencil clipping, shared by every node that clips with the stencil
// buffer: each level owns one bit (the outermost bit 0), and content drawn inside a level
// passes only where its bit and every outer level's bit are set. Main (GL) thread only.
class StencilClipLevel
{
public:
    // The context's stencil bits, read on first use.
    static int stencilBits();
    // The bit of the innermost level being drawn; -1 when none is.
    static int currentLevel();

    // Takes the next bit and saves the stencil state; the destructor puts both back.
    StencilClipLevel();
    ~StencilClipLevel();
    StencilClipLevel(const StencilClipLevel&) = delete;
    StencilClipLevel& operator=(const StencilClipLevel&) = delete;

    // Writes this level's bit with depth writes off: first over the whole window (cleared,
    // or set when inverted), then the other way wherever drawShape draws.
    void writeShape(bool inverted, const std::function<void()>& drawShape);
    // From here on, drawing passes only inside this level and every outer one.
    void clipContent();

private:
    unsigned int m_mask = 0;
    struct SavedState;
    SavedState* m_saved = nullptr;
};

} // namespace engine2d
