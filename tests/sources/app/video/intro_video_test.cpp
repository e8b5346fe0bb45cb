// The intro video's native side: the player over the simulated movie player, the end handler,
// and the ends reported at once for a missing video and a second play.
#include "app/video/QVVideoPlayer.h"
#include "app/video/intro_video.h"
#include "app/video/lua/intro_video_lua.h"
#include "support/lua/LuaFrameHostTest.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <fstream>

namespace
{

using app::QVVideoPlayerImpl;

// Counts the reported ends in the Lua variable ends, through the same stored handler a script
// would use, so the tests cover the way into Lua too.
class IntroVideoTest : public engine2d_test::LuaFrameHostTest
{
protected:
    void SetUp() override
    {
        LuaFrameHostTest::SetUp();
        std::ofstream(bundle.file("intro.mp4")) << "not really a movie";
        run("ends = 0");
        run("function onEnd() ends = ends + 1 end");
        lua_getglobal(L, "onEnd");
        // Storing gives an id for the function on top of the stack; the pop afterwards leaves the
        // stack as it was.
        app::setPlayVideoCallbackHandler(toluafix_store_function(L, lua_gettop(L), 0));
        lua_pop(L, 1);
    }

    void TearDown() override
    {
        // The player stops first, then the handler is cleared with -1, because its id means
        // nothing once the base class has taken down this Lua state.
        QVVideoPlayerImpl::reset();
        app::setPlayVideoCallbackHandler(-1);
        LuaFrameHostTest::TearDown();
    }

    void play(const char* name)
    {
        // The name comes without its extension: "intro" plays intro.mp4.
        QVVideoPlayerImpl::playMP4WithName(name, engine2d::SGRect(0, 0, 480, 320));
    }

    int ends()
    {
        return std::stoi(eval("ends"));
    }
};

TEST_F(IntroVideoTest, OffScreenVideoEndsOnTheNextFrame)
{
    play("intro");
    EXPECT_TRUE(QVVideoPlayerImpl::sharedPlayer()->isPlaying());
    EXPECT_EQ(ends(), 0);
    runFrame();
    EXPECT_EQ(ends(), 1);
    EXPECT_FALSE(QVVideoPlayerImpl::sharedPlayer()->isPlaying());
    // The handler stays stored for the next video.
    play("intro");
    runFrame();
    EXPECT_EQ(ends(), 2);
}

TEST_F(IntroVideoTest, ShownVideoPlaysItsTimeOrUntilSkipped)
{
    QVVideoPlayerImpl::setShowsOverlay(true);
    // For 0.1 seconds to outlast three frames but not eight, a frame must take between 0.0125 and
    // about 0.033 seconds.
    QVVideoPlayerImpl::setDurationSeconds(0.1f);
    play("intro");
    for (int i = 0; i < 3; ++i)
    {
        runFrame();
    }
    EXPECT_EQ(ends(), 0);
    for (int i = 0; i < 5; ++i)
    {
        runFrame();
    }
    EXPECT_EQ(ends(), 1);

    play("intro");
    QVVideoPlayerImpl::skipVideo();
    // Skipping reports the end within the call, with no frame run.
    EXPECT_EQ(ends(), 2);
    EXPECT_FALSE(QVVideoPlayerImpl::sharedPlayer()->isPlaying());
    // Eight frames reach past the skipped video's own end.
    for (int i = 0; i < 8; ++i)
    {
        runFrame();
    }
    EXPECT_EQ(ends(), 2) << "a skipped video does not end twice";
}

TEST_F(IntroVideoTest, MissingVideoAndSecondPlayReportTheEndAtOnce)
{
    play("absent");
    runFrame();
    EXPECT_EQ(ends(), 1);

    QVVideoPlayerImpl::setShowsOverlay(true);
    // Sixty seconds keep the first video from ending by itself, so the second end counted here
    // belongs to the refused play.
    QVVideoPlayerImpl::setDurationSeconds(60);
    play("intro");
    play("intro");
    runFrame();
    EXPECT_EQ(ends(), 2);
    EXPECT_TRUE(QVVideoPlayerImpl::sharedPlayer()->isPlaying()) << "the first one goes on";

    // Skipping with no video still reports the end; without a handler nothing is called.
    QVVideoPlayerImpl::skipVideo();
    // The skip before this one ends the running video, the third end; this one finds none and
    // brings the count to 4.
    QVVideoPlayerImpl::skipVideo();
    EXPECT_EQ(ends(), 4);
    app::setPlayVideoCallbackHandler(-1);
    app::onPlayVideoFinished();
    EXPECT_EQ(ends(), 4);
}

} // namespace
