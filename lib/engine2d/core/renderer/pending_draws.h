#pragma once

namespace engine2d
{

// Draws that the render layer holds back to send together (consecutive sprite quads) are
// drawn through this seam before anything else reaches GL: the state cache, uniform uploads,
// framebuffer, viewport, scissor and stencil changes, pixel reads and the end of each frame
// call flushPendingDraws. The render layer installs the flush; until then it does nothing.
// Main (GL) thread only.
using PendingDrawFlush = void (*)();

// Null removes the flush.
void setPendingDrawFlush(PendingDrawFlush flush);
// Draws whatever is held back; cheap when nothing is.
void flushPendingDraws();

} // namespace engine2d
