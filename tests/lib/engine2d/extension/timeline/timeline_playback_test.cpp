/*
 * Plays timeline files from end to end: a layout is written as JSON into a temporary folder, the
 * node reader builds the node tree from it, the action cache builds the action, and drawn frames
 * are checked by sampling pixels. The tree and the action come from the same file and are tied
 * together by action tags. A second test feeds JSON text straight to the reader and checks which
 * node types it builds. Reader, action cache and file utilities are shared singletons, so the
 * fixture resets them around each test.
 */
#include "core/base/SGArray.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"
#include "timelinewriter/TimelineLayout.h"

namespace
{

using namespace engine2d;
using namespace studio::timeline;
namespace tw = timelinewriter;

// Timeline files written by our writer, read by the node reader and played by a director
// into the headless surface, with the temporary folder as the only search path.
class TimelinePlaybackTest : public engine2d_test::SpriteSceneTest
{
protected:
    // The base class comes first, because the texture made below needs the runtime it sets up.
    // Purging the file utilities before setting the path drops search state left by earlier tests.
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        // Registers a 16 × 16 red frame under the name the files use, so sprites find it in the
        // cache and no image has to be written to the folder.
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            SGSpriteFrame::createWithTexture(plainTexture(engine2d_test::kRed, 16),
                                             SGRect(0, 0, 16, 16)),
            "red.png");
    }

    // The singletons are released while the runtime still stands; the base class takes it down
    // last.
    void TearDown() override
    {
        NodeReader::destroyInstance();
        ActionTimelineCache::destroyInstance();
        SGFileUtils::purgeFileUtils();
        SpriteSceneTest::TearDown();
    }

    void writeFile(const std::string& name, const tw::TimelineFileLayout& layout)
    {
        const std::string text = tw::writeTimelineJson(layout);
        folder.write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempFolder folder;
};

// A red card slides from x 16 to x 112 over 60 frames and is hidden from frame 45 on.
TEST_F(TimelinePlaybackTest, TimelineFileMovesItsNodesFrameByFrame)
{
    // Both tracks carry the action tag 1, which is the card's tag; the root has tag 0 and is
    // therefore not moved by them.
    tw::TimelineFileLayout layout;
    layout.action.duration = 60;
    layout.action.tracks = {
        {"PositionFrame", 1, {tw::positionFrame(0, 16, 64), tw::positionFrame(60, 112, 64)}},
        {"VisibleFrame", 1, {tw::visibleFrame(0, true), tw::visibleFrame(45, false)}},
    };
    layout.hasNodeTree = true;
    layout.nodeTree = tw::taggedNode(0);
    tw::NodeLayout card = tw::taggedNode(1, 16, 64);
    card.className = "Sprite";
    card.options.push_back(tw::text("fileName", "red.png"));
    layout.nodeTree.children.push_back(card);
    writeFile("slide.json", layout);

    SGNode* root = NodeReader::getInstance()->createNode("slide.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    ActionTimeline* action = ActionTimelineCache::getInstance()->createAction("slide.json");
    // The action has to run on the root, the top of the tree that holds the tagged card, before it
    // is told to play from frame 0.
    root->runAction(action);
    action->gotoFrameAndPlay(0, false);

    struct Probe
    {
        // Counts the frames drawn since the start of the test, not since the previous probe.
        int frames;
        int x;
        engine2d_test::Rgba8 colour;
    };
    const engine2d_test::Rgba8 red = engine2d_test::rgba(engine2d_test::kRed);
    const engine2d_test::Rgba8 black{0, 0, 0, 255};
    const Probe probes[] = {
        {1, 16, red}, {1, 64, black}, {30, 64, red}, {30, 16, black}, {44, 86, red},
        {50, 96, black},
    };
    // Carries over from probe to probe, so the probes must be sorted by frame; two probes with the
    // same count sample the same picture. The card covers 96 pixels in 60 frames, 1.6 per frame:
    // at frame 30 it stands at 16 + 48 = 64, and at 44 at about 86, still visible. At 50 it would
    // stand at 96, but the pixel is black because the card is hidden from 45 on.
    int drawn = 0;
    for (const Probe& probe : probes)
    {
        SCOPED_TRACE(probe.frames);
        for (; drawn < probe.frames; ++drawn)
        {
            drawFrame();
        }
        EXPECT_TRUE(pixelNear(probe.x, 64, probe.colour));
    }
}

TEST_F(TimelinePlaybackTest, SpritesComeFromCachedFramesAndWidgetsGetATouchGroup)
{
    NodeReader* reader = NodeReader::getInstance();
    // Ignores the widget's JSON; the test is about where the reader puts the widget, not what it
    // contains.
    reader->setWidgetBuilder([](const rapidjson::Value&) { return ui::Widget::create(); });
    const std::string text = R"({"nodeTree": {"classname": "Node", "children": [
        {"classname": "Sprite", "options": {"fileName": "red.png", "flipX": true}},
        {"classname": "Widget", "options": {}}]}})";
    SGNode* root = reader->loadNodeWithContent(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* sprite = dynamic_cast<SGSprite*>(root->getChildren()->objectAtIndex(0));
    ASSERT_NE(sprite, nullptr);
    // Sharing the texture of the cached frame shows that the sprite was made from the cache.
    EXPECT_EQ(sprite->getTexture(),
              SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("red.png")
                  ->getTexture());
    EXPECT_TRUE(sprite->isFlipX());
    // A widget among plain nodes is wrapped: the child is a touch group, and the widget hangs
    // below it.
    auto* group = dynamic_cast<ui::TouchGroup*>(root->getChildren()->objectAtIndex(1));
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->getRootWidget(), nullptr);

    // When the top node itself is a widget, it is returned as such, without a group around it.
    SGNode* bare = reader->loadNodeWithContent(R"({"nodeTree": {"classname": "Layout"}})");
    EXPECT_NE(dynamic_cast<ui::Widget*>(bare), nullptr);
}

} // namespace
