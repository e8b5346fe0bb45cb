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

// Takes every pending GL error and returns how many there were; each one is logged with
// `where` unless it is null. Stops after a bounded number, since a lost context can report
// errors for ever.
int takeGLErrors(const char* where);

// Reads one integer of GL state. False, with value untouched and no error left pending, when
// the context does not know the name. Errors pending before the call are logged and taken.
bool queryGLInteger(unsigned int name, int& value);

// True when the space-separated list holds name as a whole token, not as a prefix of a longer
// one. A null list holds nothing.
bool hasExtensionToken(const char* list, const char* name);

// True when the current context lists the extension.
bool hasGLExtension(const char* name);

// The set-up every surface backend runs once its context is current: checks that the
// context is OpenGL ES 2.0 or later, reads the bits of the bound framebuffer, sets the
// viewport to the whole surface and logs what it found. False, after logging, for an older
// or unknown context. Leaves no GL error pending.
bool setUpCurrentGLContext(const char* backendName, int pixelWidth, int pixelHeight,
                           GLFramebufferBits& bits);

} // namespace engine2d
