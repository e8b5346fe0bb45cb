#pragma once

#include "core/image/png_writer.h"
#include "core/touch/SGTouch.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace engine2d_test
{

// Records the events a widget sends to its listener and who sent each.
class EventRecorder : public engine2d::SGObject
{
public:
    void onEvent(engine2d::SGObject* sender, int eventType)
    {
        events.push_back(eventType);
        senders.push_back(sender);
    }

    engine2d::ui::SEL_WidgetEvent selector()
    {
        return engine2d::ui::widgetEventSelector(&EventRecorder::onEvent);
    }

    std::vector<int> take()
    {
        std::vector<int> taken;
        taken.swap(events);
        senders.clear();
        return taken;
    }

    std::vector<int> events;
    std::vector<engine2d::SGObject*> senders;
};

// A running scene on the 128 × 128 GL test surface with a touch group in it, a clock stepped
// by hand (1/60 s per frame), touches through the GL view in GL points (origin bottom left),
// and image files written on demand.
class WidgetSceneTest : public SpriteSceneTest
{
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        group = engine2d::ui::TouchGroup::create();
        scene->addChild(group);
        drawFrame();
    }

    void TearDown() override
    {
        group = nullptr;
        SpriteSceneTest::TearDown();
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            drawFrame();
        }
    }

    void touchBegin(float x, float y, intptr_t id = 1)
    {
        float viewY = kSurfaceSide - y;
        director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &viewY);
    }

    void touchMove(float x, float y, intptr_t id = 1)
    {
        float viewY = kSurfaceSide - y;
        director->getOpenGLView()->handleTouchesMove(1, &id, &x, &viewY);
    }

    void touchEnd(float x, float y, intptr_t id = 1)
    {
        float viewY = kSurfaceSide - y;
        director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &viewY);
    }

    void touchCancel(float x, float y, intptr_t id = 1)
    {
        float viewY = kSurfaceSide - y;
        director->getOpenGLView()->handleTouchesCancel(1, &id, &x, &viewY);
    }

    // A PNG of one colour, width × height pixels; returns its path.
    std::string imageFile(const std::string& name, int width, int height,
                          engine2d::sgColor4B colour = kWhite)
    {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < width * height; ++i)
        {
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        }
        const std::string path = folder.file(name);
        engine2d::writePngRgba8(path, pixels.data(), width, height);
        return path;
    }

    static constexpr float kSurfaceSide = 128.0f;

    TempFolder folder;
    engine2d::ui::TouchGroup* group = nullptr;
};

} // namespace engine2d_test
