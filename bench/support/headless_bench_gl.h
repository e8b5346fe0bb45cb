#pragma once

#include "core/director/SGDirector.h"
#include "core/label_nodes/render_caches.h"
#include "core/platform/linux/GLSurface.h"
#include "core/platform/linux/SGEGLView.h"

#include <memory>

namespace engine2d
{

// One headless 256 x 256 GL context per benchmark binary, for benchmarks that draw without the
// director. Null when no surface can be made.
inline GLSurface* sharedBenchSurface()
{
    static std::unique_ptr<GLSurface> surface = []
    {
        GLSurfaceOptions options;
        options.kind = GLSurfaceKind::kHeadless;
        options.width = 256;
        options.height = 256;
        return GLSurface::create(options);
    }();
    return surface.get();
}

// The shared director drawing into a new headless view of the given size; null when no surface
// can be made. End the run with director->end() and a last frameTick(), which drop the view.
inline SGDirector* directorOnHeadlessView(int width, int height)
{
    GLSurfaceOptions options;
    options.kind = GLSurfaceKind::kHeadless;
    options.width = width;
    options.height = height;
    SGEGLView* view = SGEGLView::create(options);
    if (view == nullptr)
    {
        return nullptr;
    }
    installRenderCaches();
    SGDirector* director = SGDirector::sharedDirector();
    director->attachGLView(view);
    return director;
}

} // namespace engine2d
