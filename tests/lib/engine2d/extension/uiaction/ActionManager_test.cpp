#include "extension/uiaction/ActionManager.h"

#include "core/base/SGArray.h"
#include "extension/uiaction/ActionNode.h"
#include "extension/uiaction/ActionObject.h"
#include "lib/engine2d/extension/uiaction/uiaction_fixture.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

// The "animation" section of a small UI file: a slide of one widget with a fade of another, a
// looping pulse, a second "slide", and a looping action without name, unit time or nodes.
const char* const kAnimation = R"({"actionlist": [
    {"name": "slide", "loop": false, "unittime": 0.1, "actionnodelist": [
        {"ActionTag": 2, "actionframelist": [
            {"frameid": 0, "positionx": 0, "positiony": 0},
            {"frameid": 6, "positionx": 60, "positiony": 0}]},
        {"ActionTag": 3, "actionframelist": [
            {"frameid": 0, "opacity": 255},
            {"frameid": 3, "opacity": 0}]}]},
    {"name": "pulse", "loop": true, "unittime": 0.1, "actionnodelist": [
        {"ActionTag": 3, "actionframelist": [
            {"frameid": 0, "scalex": 1, "scaley": 1},
            {"frameid": 2, "scalex": 2, "scaley": 2}]}]},
    {"name": "slide", "unittime": 0.1, "actionnodelist": []},
    {"loop": true}
]})";

constexpr float kFrameSeconds = 0.05f;

// A running widget tree, held by the test, (root, a panel tagged 2 and a button tagged 3 in it) with the
// animation read under "ui/main/Login.json". Each test ends with the shared manager purged,
// which must leave nothing scheduled.
class ActionManagerTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        root = taggedWidget(1);
        root->retain(); // frames drain the pool
        panel = taggedWidget(2, root);
        button = taggedWidget(3, root);
        root->onEnter();
        manager = ActionManager::shareManager();
        manager->initWithDictionary("ui/main/Login.json", animation, root);
    }

    void TearDown() override
    {
        ActionManager::purge();
        if (root != nullptr)
        {
            root->onExit();
            root->release();
        }
        RuntimeTest::TearDown();
    }

    void stepSeconds(float seconds)
    {
        runFrames(static_cast<int>(seconds / kFrameSeconds + 0.5f), kFrameSeconds);
    }

    const rapidjson::Document animation = parseJson(kAnimation);
    Widget* root = nullptr;
    Widget* panel = nullptr;
    Widget* button = nullptr;
    ActionManager* manager = nullptr;
};

TEST_F(ActionManagerTest, ActionsAreFiledUnderTheBareFileName)
{
    ActionObject* slide = manager->getActionByName("Login.json", "slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(manager->getActionByName("ui/main/Login.json", "slide"), nullptr);
    EXPECT_EQ(manager->getActionByName("Login.json", "missing"), nullptr);
    EXPECT_EQ(manager->getActionByName("Other.json", "slide"), nullptr);
    EXPECT_EQ(manager->playActionByName("Other.json", "slide"), nullptr);

    // Of two actions with one name, the first in file order.
    EXPECT_EQ(slide->getActionNodes()->count(), 2u);
    EXPECT_FALSE(slide->getLoop());
    EXPECT_FLOAT_EQ(slide->getUnitTime(), 0.1f);
    EXPECT_FALSE(slide->isPlaying());

    // Without a name the action's name is empty; without a unit time it is 0.
    ActionObject* nameless = manager->getActionByName("Login.json", "");
    ASSERT_NE(nameless, nullptr);
    EXPECT_TRUE(nameless->getLoop());
    EXPECT_EQ(nameless->getUnitTime(), 0.0f);

    // Reading a file of the same name again replaces its list.
    manager->initWithDictionary("other/Login.json", parseJson(R"({})"), root);
    EXPECT_EQ(manager->getActionByName("Login.json", "slide"), nullptr);
}

TEST_F(ActionManagerTest, PlayRunsEveryNodeToItsEnd)
{
    panel->setPosition(SGPoint(99.0f, 99.0f));
    ActionObject* slide = manager->playActionByName("Login.json", "slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->isPlaying());
    // Posed at time 0 first.
    EXPECT_TRUE(panel->getPosition().equals(SGPoint(0.0f, 0.0f)));
    EXPECT_EQ(button->getOpacity(), 255);

    stepSeconds(0.3f);
    EXPECT_GT(panel->getPosition().x, 15.0f);
    EXPECT_LT(panel->getPosition().x, 45.0f);
    EXPECT_LT(button->getOpacity(), 128);
    EXPECT_TRUE(slide->isPlaying());

    stepSeconds(0.5f);
    EXPECT_EQ(panel->getPosition().x, 60.0f);
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_FALSE(slide->isPlaying());
}

TEST_F(ActionManagerTest, StopLeavesWidgetsWhereTheyAre)
{
    ActionObject* slide = manager->playActionByName("Login.json", "slide");
    stepSeconds(0.2f);
    slide->stop();
    EXPECT_FALSE(slide->isPlaying());
    const float stoppedAt = panel->getPosition().x;
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 60.0f);
    stepSeconds(1.0f);
    EXPECT_EQ(panel->getPosition().x, stoppedAt);

    // Played again, it starts over from time 0.
    slide->play();
    EXPECT_EQ(panel->getPosition().x, 0.0f);
}

TEST_F(ActionManagerTest, LoopingActionPlaysAgain)
{
    ActionObject* pulse = manager->playActionByName("Login.json", "pulse");
    ASSERT_NE(pulse, nullptr);
    float largest = 0.0f;
    int restarts = 0;
    float previous = button->getScaleX();
    for (int frame = 0; frame < 40; ++frame)
    {
        runFrames(1, kFrameSeconds);
        const float scale = button->getScaleX();
        largest = std::max(largest, scale);
        restarts += scale < previous ? 1 : 0;
        previous = scale;
    }
    EXPECT_NEAR(largest, 2.0f, 1e-5);
    EXPECT_GE(restarts, 3); // 2 s of a 0.2 s pulse
    EXPECT_TRUE(pulse->isPlaying());

    // A looping action without nodes is done at once and replays every frame, harmlessly.
    ActionObject* nameless = manager->playActionByName("Login.json", "");
    stepSeconds(0.2f);
    EXPECT_TRUE(nameless->isPlaying());
}

TEST_F(ActionManagerTest, PurgeStopsEverythingAndStartsAfresh)
{
    manager->playActionByName("Login.json", "pulse");
    manager->playActionByName("Login.json", "slide");
    stepSeconds(0.1f);
    ActionManager::purge();
    const float scale = button->getScaleX();
    const float x = panel->getPosition().x;
    stepSeconds(0.5f);
    EXPECT_EQ(button->getScaleX(), scale);
    EXPECT_EQ(panel->getPosition().x, x);

    ActionManager* fresh = ActionManager::shareManager();
    EXPECT_EQ(fresh->getActionByName("Login.json", "slide"), nullptr);
    ActionManager::purge();
    ActionManager::purge(); // nothing left to purge
}

TEST_F(ActionManagerTest, PlayingTheActionOfAFreedUiWritesNothing)
{
    // The UI goes; its actions stay filed under the file name.
    root->onExit();
    root->release();
    root = nullptr;
    drainPool();

    ActionObject* slide = manager->playActionByName("Login.json", "slide");
    ASSERT_NE(slide, nullptr);
    for (SGObject* node : *slide->getActionNodes())
    {
        EXPECT_EQ(static_cast<ActionNode*>(node)->getActionNode(), nullptr);
    }
    stepSeconds(0.2f);
    slide->updateToFrameByTime(0.3f);
    slide->stop();
    EXPECT_NE(manager->playActionByName("Login.json", "pulse"), nullptr);
    stepSeconds(0.2f);
}

TEST_F(ActionManagerTest, BinarySectionReadsLikeTheJson)
{
    const CsbFile csb(R"({"actionlist": [
        {"name": "spin", "loop": "1", "unittime": "0.5", "actionnodelist": [
            {"ActionTag": "2", "actionframelist": [
                {"frameid": "0", "rotation": "0"}, {"frameid": "2", "rotation": "90"}]}]},
        {"name": "still", "loop": "true"}
    ]})");
    manager->initWithBinary("ui/Spin.csb", root, csb.loader, csb.root());

    ActionObject* spin = manager->getActionByName("Spin.csb", "spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->getLoop());
    EXPECT_FLOAT_EQ(spin->getUnitTime(), 0.5f);
    ASSERT_EQ(spin->getActionNodes()->count(), 1u);
    auto* node = static_cast<ActionNode*>(spin->getActionNodes()->objectAtIndex(0));
    EXPECT_EQ(node->getActionNode(), panel);
    EXPECT_FLOAT_EQ(node->getUnitTime(), 0.5f);

    // Only "1" turns a CSB loop on; an action without node list has no nodes.
    ActionObject* still = manager->getActionByName("Spin.csb", "still");
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->getLoop());
    EXPECT_EQ(still->getActionNodes()->count(), 0u);

    spin->updateToFrameByTime(0.5f);
    EXPECT_FLOAT_EQ(panel->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(spin->getCurrentTime(), 0.5f);
}

TEST_F(ActionManagerTest, ReadersAddObjectsOneByOne)
{
    auto* action = new ActionObject();
    action->autorelease();
    action->setName("added");
    manager->addActionObject("ui/New.json", action);
    manager->addActionObject("ui/New.json", nullptr);
    EXPECT_EQ(manager->getActionByName("New.json", "added"), action);

    // Nodes added by hand take the object's unit time; null is ignored.
    auto* node = new ActionNode();
    node->autorelease();
    action->setUnitTime(0.25f);
    action->addActionNode(node);
    action->addActionNode(nullptr);
    EXPECT_EQ(node->getUnitTime(), 0.25f);
    action->removeActionNode(node);
    action->removeActionNode(nullptr);
    EXPECT_EQ(action->getActionNodes()->count(), 0u);

    manager->releaseActions();
    EXPECT_EQ(manager->getActionByName("New.json", "added"), nullptr);
}

} // namespace
