#pragma once

namespace engine2d
{

// Keeps the C library from handing freed heap memory back to the kernel between frames. The
// GL driver allocates and frees large buffers every frame; with the library's default
// thresholds that memory is returned after each free and faulted in again on the next frame,
// which costs more than drawing. Called once at start-up, before the GL view exists; logs the
// settings. Main thread.
void keepHeapForFrameLoop();

} // namespace engine2d
