/*
 * Drives a button in a scene with simulated touches and checks its size, its look per state, the
 * events it sends and its zoom. The fixture places a fresh button at (64, 64) and registers a
 * target that logs what it receives as "b" and the event's number. Tests touch scene points, call
 * step where the zoom has to play, then compare the log or the getters. The log keeps growing, so
 * a test with several gestures clears it between them.
 */
#include "extension/controls/SGControlButton.h"

#include "core/label_nodes/SGLabelTTF.h"
#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using Lines = std::vector<std::string>;

namespace
{

class ControlButtonTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        button = SGControlButton::create("Press", "Helvetica", 12);
        ASSERT_NE(button, nullptr);
        button->setPosition(SGPoint(64, 64));
        scene->addChild(button);
        // The mask 0x1ff has the nine bits from 1 to 256 set, which covers the event numbers the
        // tests below expect.
        button->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(), 0x1ff);
        step();
    }

    SGSize titleSize() const
    {
        return button->getTitleLabel()->boundingBox().size;
    }

    SGSize backgroundSize() const
    {
        return button->getBackgroundSprite()->getContentSize();
    }

    std::vector<std::string> events;
    ControlEventTarget target{events, "b"};
    SGControlButton* button = nullptr;
};

TEST_F(ControlButtonTest, BackgroundWrapsTheTitleOrTakesThePreferredSize)
{
    // Taken before any size changes, as the base for the expected sizes. The default margins add 2
    // * 8 = 16 to the width and 2 * 2 = 4 to the height.
    const SGSize title = titleSize();
    ASSERT_GT(title.width, 0);
    EXPECT_FLOAT_EQ(backgroundSize().width, title.width + 16);
    EXPECT_FLOAT_EQ(backgroundSize().height, title.height + 4);
    EXPECT_TRUE(button->getContentSize().equals(backgroundSize()));

    struct Case
    {
        const char* name;
        SGSize preferred;
        float width;
        float height;
    };
    // The cases share one button, so the last has to undo the sizes set before it. A zero on one
    // axis takes the bare title size there, without margins; zero on both goes back to title plus
    // margins.
    const Case cases[] = {
        {"fixed", SGSize(200, 60), 200, 60},
        {"width only", SGSize(200, 0), 200, title.height},
        {"wraps again", SGSize(0, 0), title.width + 16, title.height + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        button->setPreferredSize(c.preferred);
        EXPECT_FLOAT_EQ(backgroundSize().width, c.width);
        EXPECT_FLOAT_EQ(backgroundSize().height, c.height);
        EXPECT_TRUE(button->getContentSize().equals(backgroundSize()));
    }

    // The last case left the preferred size at zero, so the margins count again: 2 * 20 = 40 and 2
    // * 5 = 10.
    button->setMargins(20, 5);
    EXPECT_FLOAT_EQ(backgroundSize().width, title.width + 40);
    EXPECT_FLOAT_EQ(backgroundSize().height, title.height + 10);
    EXPECT_EQ(button->getHorizontalOrigin(), 20);
    EXPECT_EQ(button->getVerticalMargin(), 5);
}

TEST_F(ControlButtonTest, StatesWithoutEntriesShowTheNormalOnes)
{
    button->setTitleColorForState(sgColor3B{255, 0, 0}, SGControlStateNormal);
    touchBegin(64, 64);
    EXPECT_EQ(button->getState(), SGControlStateHighlighted);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Press");
    EXPECT_EQ(button->getCurrentTitleColor(), (sgColor3B{255, 0, 0}));
    EXPECT_EQ(button->getTitleLabel(), button->getTitleLabelForState(SGControlStateNormal));

    // Set while the button is held, so the new title has to show at once, without another touch or
    // step.
    button->setTitleForState(SGString::create("Held"), SGControlStateHighlighted);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Held");
    EXPECT_STREQ(static_cast<SGLabelTTF*>(button->getTitleLabel())->getString(), "Held");
    touchEnd(64, 64);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Press");

    EXPECT_STREQ(button->getTitleTTFForState(SGControlStateDisabled), "Helvetica");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(SGControlStateDisabled), 12);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), SGControlStateDisabled);
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Press");
}

TEST_F(ControlButtonTest, TouchesSendEventsAndZoom)
{
    touchBegin(64, 64);
    EXPECT_TRUE(button->isPushed());
    EXPECT_TRUE(button->isHighlighted());
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);

    // One finger's path logs, in order: move inside 2, leave 16, move outside 4, return 8, move
    // inside 2, lift inside 32. Crossing the edge replaces the move number instead of adding to
    // it, so five moves make five events.
    touchMove(65, 64);
    touchMove(5, 5);
    touchMove(6, 5);
    touchMove(64, 64);
    touchMove(64, 65);
    touchEnd(64, 65);
    EXPECT_EQ(events, (Lines{"b 1", "b 2", "b 16", "b 4", "b 8", "b 2", "b 32"}));
    EXPECT_FALSE(button->isPushed());
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    events.clear();
    touchBegin(64, 64);
    touchEnd(5, 5);
    EXPECT_EQ(events, (Lines{"b 1", "b 64"}));

    // Outside touches are not claimed.
    events.clear();
    touchBegin(5, 5);
    touchEnd(5, 5);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, CancelRestoresTheLook)
{
    touchBegin(64, 64);
    step(5);
    touchCancel(64, 64);
    step(5);
    EXPECT_EQ(events, (Lines{"b 1", "b 128"}));
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getState(), SGControlStateNormal);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, NoZoomWhenTurnedOffOrSelected)
{
    // The flag drives both settings, so each pass has one reason not to zoom: first zooming is
    // off, then it is on but the button is selected.
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected);
        button->setZoomOnTouchDown(selected);
        button->setSelected(selected);
        touchBegin(64, 64);
        step(5);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        touchEnd(64, 64);
        step(5);
    }
}

TEST_F(ControlButtonTest, CreateFailsWithoutALabelOrABackground)
{
    EXPECT_EQ(SGControlButton::create(SGNode::create(), SGScale9Sprite::create()), nullptr);
    EXPECT_EQ(SGControlButton::create(SGLabelTTF::create("a", "Arial", 12), nullptr), nullptr);
    EXPECT_EQ(SGControlButton::create(nullptr), nullptr);
    EXPECT_NE(SGControlButton::create(), nullptr);
}

} // namespace
