#pragma once

#include "core/director/SGDirector.h"
#include "core/label_nodes/render_caches.h"
#include "core/platform/linux/GLSurface.h"

#include <memory>

// Widgets and sprites need a GL context, the render caches and a director: a small headless
// surface is made on first use and kept. False when no context can be had.
inline bool makeHeadlessGLCurrent()
{
    static const std::unique_ptr<engine2d::GLSurface> surface = []
    {
        engine2d::GLSurfaceOptions options;
        options.kind = engine2d::GLSurfaceKind::kHeadless;
        options.width = 8;
        options.height = 8;
        std::unique_ptr<engine2d::GLSurface> made = engine2d::GLSurface::create(options);
        if (made != nullptr && made->makeCurrent())
        {
            // Widgets draw through the shader and texture caches; layers size themselves by
            // the director's window.
            engine2d::installRenderCaches();
            engine2d::SGDirector::sharedDirector();
        }
        return made;
    }();
    return surface != nullptr && surface->makeCurrent();
}
