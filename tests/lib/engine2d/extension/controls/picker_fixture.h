#pragma once

#include "artmaker/control_art.h"
#include "core/file_utils/SGFileUtils.h"
#include "extension/controls/SGControlColourPicker.h"
#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine2d_test
{

// The control scene with the colour picker's sprite sheet written to
// "extensions/SGControlColourPickerSpriteSheet.plist" under a search path, and a composite
// picker in it. A point of the picker's own space maps to the surface as (64, 64) + point × 0.5,
// so its whole panel (196 × 176) fits the 128 × 128 surface.
class PickerSceneTest : public ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        std::string error;
        folder.makeFolder("extensions");
        ASSERT_TRUE(artmaker::writeColourPickerSheet(folder.file("extensions"), error)) << error;
        engine2d::SGFileUtils::sharedFileUtils()->addSearchPath((folder.getPath() + "/").c_str());
        composite = engine2d::extension::SGControlColourPicker::create();
        ASSERT_NE(composite, nullptr);
        place(composite);
    }

    void TearDown() override
    {
        ControlSceneTest::TearDown();
        engine2d::SGFileUtils::purgeFileUtils();
    }

    // Places a picker so its space maps to the surface as described above.
    void place(engine2d::SGNode* picker)
    {
        picker->setPosition(engine2d::SGPoint(64, 64));
        picker->setScale(0.5f);
        scene->addChild(picker);
        step();
    }

    void touchBeginAt(engine2d::SGPoint point)
    {
        touchBegin(64 + point.x * 0.5f, 64 + point.y * 0.5f);
    }

    void touchMoveTo(engine2d::SGPoint point)
    {
        touchMove(64 + point.x * 0.5f, 64 + point.y * 0.5f);
    }

    void touchEndAt(engine2d::SGPoint point)
    {
        touchEnd(64 + point.x * 0.5f, 64 + point.y * 0.5f);
    }

    void touchCancelAt(engine2d::SGPoint point)
    {
        touchCancel(64 + point.x * 0.5f, 64 + point.y * 0.5f);
    }

    // The composite's rings centre on (-10, 0) of its space; the disc's picking box spans
    // 60 points from its corner (-35, -25).
    static constexpr float kCentreX = -10;
    static constexpr float kCentreY = 0;
    static constexpr float kBoxLeft = -35;
    static constexpr float kBoxBottom = -25;
    static constexpr float kBoxSize = 60;

    engine2d::extension::SGControlColourPicker* composite = nullptr;
};

} // namespace engine2d_test
