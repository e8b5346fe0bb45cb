#pragma once

// Reads arbitrary bytes as a UI document through the GUI reader (both property readers, the
// widget readers and the UI actions), then plays every action the file named. Widgets need a
// GL context, the render caches and a director: a small headless surface is made once.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/label_nodes/render_caches.h"
#include "core/platform/linux/GLSurface.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/gui_reader/GUIReader.h"
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{

bool makeGLContextCurrent()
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
            // Widgets draw through the shader and texture caches; layers size themselves
            // by the director's window.
            engine2d::installRenderCaches();
            engine2d::SGDirector::sharedDirector();
        }
        return made;
    }();
    return surface != nullptr && surface->makeCurrent();
}

void readUiDocument(const uint8_t* data, size_t size, bool isBinary)
{
    if (!makeGLContextCurrent())
    {
        return;
    }
    const std::string path = writeInputFile(isBinary ? ".csb" : ".json", data, size);
    if (path.empty())
    {
        return;
    }
    using namespace engine2d::extension;
    GUIReader* reader = GUIReader::shareReader();
    engine2d::ui::Widget* root = isBinary ? reader->widgetFromBinaryFile(path.c_str())
                                          : reader->widgetFromJsonFile(path.c_str());
    std::remove(path.c_str());
    if (root != nullptr)
    {
        root->retain();
        // The file's actions are filed under its bare name; the dialog's seed names "open".
        const std::string file = path.substr(path.rfind('/') + 1);
        ActionManager::shareManager()->playActionByName(file.c_str(), "open");
        ActionManager::shareManager()->playActionByName(file.c_str(), "slide");
    }
    ActionManager::purge();
    if (root != nullptr)
    {
        root->release();
    }
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    engine2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    engine2d::SGTextureCache::purgeSharedTextureCache();
}

} // namespace
