#pragma once

namespace engine2d
{

// Colour, depth and stencil bits of the framebuffer bound when they were read.
struct GLFramebufferBits
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
};

// The set-up every surface backend runs once its context is current: checks that the
// context is OpenGL ES 2.0 or later, reads the bits of the bound framebuffer, sets the
// viewport to the whole surface and logs what it found. False, after logging, for an older
// or unknown context. Leaves no GL error pending.
bool setUpCurrentGLContext(const char* backendName, int pixelWidth, int pixelHeight,
                           GLFramebufferBits& bits);

} // namespace engine2d
