#pragma once

// Reads arbitrary bytes as a UI document through the GUI reader (both property readers, the
// widget readers and the UI actions), then plays every action the file named.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "headless_gl.h"
#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{

void readUiDocument(const uint8_t* data, size_t size, bool isBinary)
{
    if (!makeHeadlessGLCurrent())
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
