#pragma once

namespace gui
{

class CBuffer;

// The GL steps around a UI render.

// glViewport, checked.
void setViewport(int x, int y, int width, int height);
// Draws the buffer's uploaded indices with its attributes bound; nothing when none were
// uploaded. Returns the number of draw calls made.
int drawBuffer(CBuffer* buffer);
// Saves the viewport (one static store: UI renders do not nest), disables the depth test,
// enables blending and disables the engine's vertex attribute arrays 0 to 2.
void beginUIRendering();
// Restores the viewport, sets premultiplied blending and enables attribute arrays 0 to 2;
// the depth test stays off. The engine's GL state cache learns the blending and arrays.
void endUIRendering();

} // namespace gui
