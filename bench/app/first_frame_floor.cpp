// The least a program does here to present its first frame the way game_client does headless:
// an off-screen GL context of the same size, one clear, the frame read back and written as PNG.
// The start-up benchmark runs it beside game_client as the yardstick of the machine's load.
//
//   first_frame_floor FILE    prints "screenshot written" once FILE holds the frame
#include "core/image/png_writer.h"
#include "core/platform/linux/GLSurface.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: first_frame_floor FILE\n");
        return 2;
    }
    engine2d::GLSurfaceOptions options;
    options.kind = engine2d::GLSurfaceKind::kHeadless;
    std::unique_ptr<engine2d::GLSurface> surface = engine2d::GLSurface::create(options);
    if (surface == nullptr || !surface->makeCurrent())
    {
        return 1;
    }
    glClearColor(0.1f, 0.4f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<std::uint8_t> rgba;
    if (!surface->readFrame(rgba) ||
        !engine2d::writePngRgba8(argv[1], rgba.data(), surface->getPixelWidth(),
                                 surface->getPixelHeight()))
    {
        return 1;
    }
    surface->present();
    std::printf("screenshot written to %s\n", argv[1]);
    return 0;
}
