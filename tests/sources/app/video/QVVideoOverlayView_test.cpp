// The intro video in a window: its black box over the running scene, the skip title in its top
// right corner, and a tap on it that skips the video.
#include "app/video/QVVideoOverlayView.h"
#include "app/video/QVVideoPlayer.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "support/DirectorTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using app::QVVideoPlayerImpl;
using namespace engine2d;

class VideoOverlayTest : public engine2d::test::DirectorTest
{
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        std::ofstream(folder.file("intro.mp4")) << "movie";
        QVVideoPlayerImpl::setShowsOverlay(true);
        QVVideoPlayerImpl::setDurationSeconds(60);
        scene = makeScene("scene");
        director->runWithScene(scene);
        tick();
        QVVideoPlayerImpl::playMP4WithName(folder.file("intro"), SGRect(0, 0, 240, 160));
        QVVideoPlayerImpl::setSkipTitle("点击跳过");
    }

    void TearDown() override
    {
        QVVideoPlayerImpl::reset();
        DirectorTest::TearDown();
    }

    // A tap at the view's point (origin top left).
    void tap(float x, float y)
    {
        const intptr_t id = 1;
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }

    TempFolder folder;
    SGScene* scene = nullptr;
};

TEST_F(VideoOverlayTest, OverlayCoversTheTopLeftQuarterWithTheSkipTitle)
{
    app::QVVideoOverlayView* overlay = QVVideoPlayerImpl::sharedPlayer()->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), scene);
    EXPECT_EQ(overlay->getPosition().x, 0);
    EXPECT_EQ(overlay->getPosition().y, kHeight - 160);
    EXPECT_EQ(overlay->getContentSize().width, 240);
    EXPECT_EQ(overlay->getSkipTitle(), "点击跳过");
    EXPECT_EQ(overlay->getColor().r, 0);
}

TEST_F(VideoOverlayTest, TapOnTheVideoSkipsItAndATapBesideDoesNot)
{
    tap(400, 300);
    EXPECT_TRUE(QVVideoPlayerImpl::sharedPlayer()->isPlaying());
    tap(100, 50);
    EXPECT_FALSE(QVVideoPlayerImpl::sharedPlayer()->isPlaying());
    EXPECT_EQ(QVVideoPlayerImpl::sharedPlayer()->getOverlay(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
