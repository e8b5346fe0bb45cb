// The sample bundle draws its card table: the real program headless with a screenshot, and
// the same launch in this process with a touch on a card. Probes are in board coordinates
// (the 960 x 640 board fills the default 960 x 640 surface; y up from the bottom):
// the hand's cards are centred on (340, 200), (480, 200) and (620, 200), 100 x 140 each,
// and a picked card rises by 36 with a halo 10 wider on each side; the deck is at (140, 360)
// with the spark animation centred on its top right corner, (190, 430); the cards' names are
// centred on y = 80 below them, and the buttons "Deal again" and "Quit" on (830, 580) and
// (830, 520). A picked card's dialog covers x 300 to 660, y 450 to 610: its name's line on
// y 560 to 600 and its "Close" button centred on (600, 476). The hand is dealt from the deck over its first third of a second, about 20
// frames, and a picked card rises over a tenth.
#include "program_runner.h"

#include "launch/AppDelegate.h"
#include "core/director/SGDirector.h"
#include "core/platform/TlsTrust.h"
#include "kitserver/KitTestServer.h"
#include "kitserver/kit_envelope.h"
#include "webserver/TestCertificate.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/run_application.h"
#include "core/scheduler/SGScheduler.h"
#include "core/view/SGEGLViewProtocol.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNSoundEngine.h"
#include "support/DirectorTest.h"
#include "support/FakeFrameClock.h"
#include "support/TempFolder.h"
#include "support/png_test_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// Frames by which the hand has been dealt; the frame on which a launch touches the board, and
// the frames it runs when it takes a picture of what the touch did.
constexpr int kDealtFrames = 30;
constexpr int kTouchFrame = 30;
constexpr int kTouchedFrames = kTouchFrame + 10;
// The frame of a launch's second touch, if it has one.
constexpr int kSecondTouchFrame = kTouchFrame + 10;

struct Pixel
{
    int r;
    int g;
    int b;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
{
    return out << "{" << pixel.r << ", " << pixel.g << ", " << pixel.b << "}";
}

bool isFelt(const Pixel& p)
{
    return p.g > p.r + 20 && p.g > p.b;
}

bool isDeckRed(const Pixel& p)
{
    return p.r > 100 && p.g < 60 && p.b < 80;
}

// The card dialog's plate: dark blue.
bool isDialogPlate(const Pixel& p)
{
    return p.r < 60 && p.b > p.r + 20 && p.b > p.g + 20;
}

// The halo: yellow over the felt.
bool isHalo(const Pixel& p)
{
    return p.r > 120 && p.g > 120 && p.b < p.r - 60;
}

class Screenshot
{
public:
    bool read(const std::string& path)
    {
        int width = 0;
        int height = 0;
        return engine2d_test::readPngRgba8(path, m_rgba, width, height) && width == kWidth &&
               height == kHeight;
    }

    Pixel at(int boardX, int boardY) const
    {
        const size_t i = (static_cast<size_t>(kHeight - 1 - boardY) * kWidth + boardX) * 4;
        return Pixel{m_rgba[i], m_rgba[i + 1], m_rgba[i + 2]};
    }

private:
    std::vector<uint8_t> m_rgba;
};

struct Probe
{
    const char* what;
    int x;
    int y;
    bool (*check)(const Pixel&);
};

void expectProbes(const Screenshot& shot, const std::vector<Probe>& probes)
{
    for (const Probe& probe : probes)
    {
        const Pixel pixel = shot.at(probe.x, probe.y);
        EXPECT_TRUE(probe.check(pixel))
            << probe.what << " at (" << probe.x << ", " << probe.y << ") is " << pixel;
    }
}

bool isNotFelt(const Pixel& p)
{
    return !isFelt(p);
}

bool isBright(const Pixel& p)
{
    return p.r > 220 && p.g > 220 && p.b > 200;
}

// The pixels of a box of the board (x0 to x1, y0 to y1, ends excluded) that the check accepts.
int countPixels(const Screenshot& shot, int x0, int y0, int x1, int y1,
                bool (*check)(const Pixel&))
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            count += check(shot.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The pixels of a box of the board that differ between the two shots.
int countChangedPixels(const Screenshot& first, const Screenshot& second, int x0, int y0, int x1,
                       int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const Pixel a = first.at(x, y);
            const Pixel b = second.at(x, y);
            count += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    }
    return count;
}

// White text over the felt in each box: the three names and the two buttons.
void expectTextUnderCardsAndButtons(const Screenshot& shot)
{
    struct Box
    {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {"first name", 290, 68, 390, 92},   {"second name", 430, 68, 530, 92},
        {"third name", 570, 68, 670, 92},   {"Deal again", 760, 566, 900, 594},
        {"Quit", 800, 506, 860, 534},
    };
    for (const Box& box : boxes)
    {
        EXPECT_GT(countPixels(shot, box.x0, box.y0, box.x1, box.y1, isBright), 20) << box.what;
    }
}

// Every card of the hand in its place, not picked.
const std::vector<Probe> kTableProbes = {
    {"felt above the cards", 480, 600, isFelt},
    {"felt between the hand's cards", 410, 200, isFelt},
    {"deck, between the back's diamonds", 113, 405, isDeckRed},
    {"spark over the deck", 190, 430, isBright},
    {"first card", 340, 140, isNotFelt},
    {"second card", 480, 140, isNotFelt},
    {"third card", 620, 140, isNotFelt},
    {"felt below the hand", 340, 110, isFelt},
};

TEST(SampleBundle, TheProgramDrawsTheCardTableHeadless)
{
    TempFolder folder;
    const std::string shot = folder.file("table.png");
    ASSERT_EQ(runProgram(GAME_CLIENT_PATH, {"--headless", "--frames",
                                            std::to_string(kDealtFrames), "--writable",
                                            folder.file("writable"), "--screenshot", shot}),
              0);
    Screenshot screenshot;
    ASSERT_TRUE(screenshot.read(shot));
    expectProbes(screenshot, kTableProbes);
    expectTextUnderCardsAndButtons(screenshot);
}

// The director's clock in the launches in this process: each frame a sixtieth of a second.
engine2d::test::FakeDirectorClock directorClock;

// Where the next launch touches the board on its touch frame; none when both are negative.
struct BoardPoint
{
    float x;
    float y;
};
constexpr BoardPoint kNoTouch = {-1, -1};
constexpr BoardPoint kFirstCard = {340, 200};
constexpr BoardPoint kDealAgain = {830, 580};
constexpr BoardPoint kQuit = {830, 520};
constexpr BoardPoint kLogIn = {830, 460};
constexpr BoardPoint kCloseDialog = {600, 476};
BoardPoint touchPoint = kNoTouch;
BoardPoint secondTouchPoint = kNoTouch;

// Moves the director's clock on each frame and touches the board at the touch point on the
// touch frame and at the second one on its frame, each as a finger going down and up.
class SampleDriver : public SGObject
{
public:
    SampleDriver(BoardPoint touch, BoardPoint secondTouch)
        : m_touch(touch), m_secondTouch(secondTouch)
    {
    }

    void update(float) override
    {
        directorClock.advance(1.0 / 60.0);
        ++m_frames;
        if (m_frames == kTouchFrame)
        {
            touchBoard(m_touch);
        }
        else if (m_frames == kSecondTouchFrame)
        {
            touchBoard(m_secondTouch);
        }
    }

private:
    static void touchBoard(BoardPoint point)
    {
        if (point.x < 0)
        {
            return;
        }
        SGEGLViewProtocol* view = SGDirector::sharedDirector()->getOpenGLView();
        const intptr_t id = 1;
        const float x = point.x;
        const float y = kHeight - point.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }

    BoardPoint m_touch;
    BoardPoint m_secondTouch;
    int m_frames = 0;
};

// The script module that starts the driver before the main script runs.
int driveFrames(lua_State*)
{
    SGDirector* director = SGDirector::sharedDirector();
    director->setClock(&directorClock);
    auto* driver = new SampleDriver(touchPoint, secondTouchPoint);
    director->getScheduler()->scheduleUpdateForTarget(driver, 0, false);
    driver->release();
    return 0;
}

// What the sample plays, heard on the loopback output: the peak just before the touch of the
// first card and just after it, and whether the table's music was playing.
sound::platform::OpenALLoopbackDevice* loopback = nullptr;
float peakBeforeTouch = 0.0f;
float peakAfterTouch = 0.0f;
bool isMusicPlaying = false;

float renderPeak()
{
    float peak = 0.0f;
    for (float sample : loopback->render(2048))
    {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Listens on the frames around the driver's touch (this runs after the driver).
class SampleListener : public SGObject
{
public:
    void update(float) override
    {
        ++m_frames;
        if (m_frames == kTouchFrame - 1)
        {
            peakBeforeTouch = renderPeak();
        }
        else if (m_frames == kTouchFrame)
        {
            peakAfterTouch = renderPeak();
            isMusicPlaying = sound::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
        }
    }

private:
    int m_frames = 0;
};

// The script module that starts the driver and the listener before the main script runs.
int driveFramesAndListen(lua_State* L)
{
    driveFrames(L);
    auto* listener = new SampleListener();
    SGDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(listener, 0, false);
    listener->release();
    return 0;
}

// The game's launch in this process on the sample bundle, touching the board at the point
// (and at the second point later); false when it failed or left no screenshot.
bool runSample(int frames, BoardPoint touch, Screenshot& screenshot,
               int (*driver)(lua_State*) = driveFrames, BoardPoint secondTouch = kNoTouch)
{
    touchPoint = touch;
    secondTouchPoint = secondTouch;
    TempFolder folder;
    folder.makeFolder("writable");
    DesktopOptions options;
    options.surface.kind = GLSurfaceKind::kHeadless;
    options.frameLimit = frames;
    options.screenshotPath = folder.file("shot.png");
    options.bundleFolder = SAMPLE_BUNDLE_PATH;
    options.writableFolder = folder.file("writable/");
    std::vector<engine2d::ScriptModule> modules = app::gameClientScriptModules();
    modules.push_back({"driver", driver});
    engine2d_test::FakeFrameClock frameClock;
    bool isRun = false;
    {
        AppDelegate application(modules);
        isRun = runApplication(application, options, &frameClock) == 0;
    }
    if (SGDirector* director = SGDirector::currentDirector())
    {
        director->setClock(nullptr);
    }
    return isRun && screenshot.read(options.screenshotPath);
}

TEST(SampleBundle, TheSparkOverTheDeckIsAnimated)
{
    Screenshot early;
    Screenshot late;
    // Both in the spark's second loop (a loop lasts 0.64 s), 0.3 s apart: it plays on.
    ASSERT_TRUE(runSample(60, kNoTouch, early));
    ASSERT_TRUE(runSample(78, kNoTouch, late));
    EXPECT_GT(countChangedPixels(early, late, 160, 400, 220, 460), 100) << "pixels of the spark that changed between frames 60 and 78";
    const Pixel a = early.at(480, 200);
    const Pixel b = late.at(480, 200);
    EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "a card stays still";
}

TEST(SampleBundle, TheCharacterBesideTheTableWaves)
{
    Screenshot early;
    Screenshot late;
    // Frames 60 and 78 of the character's 60-frame loop: its right arm is down at the first and
    // up at the second, and the body has risen a little.
    ASSERT_TRUE(runSample(60, kNoTouch, early));
    ASSERT_TRUE(runSample(78, kNoTouch, late));
    EXPECT_GT(countPixels(early, 110, 70, 200, 240, isNotFelt), 3000)
        << "pixels of the character";
    EXPECT_GT(countChangedPixels(early, late, 100, 60, 240, 260), 200)
        << "pixels of the character that changed between frames 60 and 78";
    EXPECT_EQ(countChangedPixels(early, late, 0, 0, 90, 60), 0) << "felt beside it stays";
}

TEST(SampleBundle, TheHandIsDealtFromTheDeck)
{
    Screenshot dealing;
    ASSERT_TRUE(runSample(3, kNoTouch, dealing));
    expectProbes(dealing, {{"felt where the first card lands", 340, 140, isFelt},
                           {"felt where the second card lands", 480, 140, isFelt},
                           {"felt where the third card lands", 620, 140, isFelt}});
}

TEST(SampleBundle, TouchingACardOfTheHandPicksIt)
{
    Screenshot screenshot;
    ASSERT_TRUE(runSample(kTouchedFrames, kFirstCard, screenshot));
    expectProbes(screenshot, {
                                 {"felt where the picked card was", 340, 140, isFelt},
                                 {"picked card, risen", 340, 300, isNotFelt},
                                 {"halo left of the picked card", 285, 236, isHalo},
                                 {"second card stays", 480, 140, isNotFelt},
                                 {"no halo by the second card", 425, 236, isFelt},
                             });
    // Above the risen card and its halo only the sparks of the pick's burst cover the felt.
    EXPECT_GT(countPixels(screenshot, 300, 318, 380, 350, isNotFelt), 10) << "pick burst";
    EXPECT_EQ(countPixels(screenshot, 440, 318, 520, 350, isNotFelt), 0) << "no burst there";
}

TEST(SampleBundle, APickedCardShowsItsDialogUntilItIsClosed)
{
    Screenshot open;
    ASSERT_TRUE(runSample(kTouchedFrames, kFirstCard, open));
    expectProbes(open, {{"dialog plate left of the name", 310, 600, isDialogPlate},
                        {"dialog plate left of the Close button", 310, 460, isDialogPlate},
                        {"felt below the dialog", 480, 440, isFelt}});
    EXPECT_GT(countPixels(open, 320, 565, 640, 595, isBright), 50) << "the card's name";
    EXPECT_GT(countPixels(open, 560, 462, 640, 490, isBright), 20) << "Close";
    Screenshot closed;
    ASSERT_TRUE(runSample(kSecondTouchFrame + 10, kFirstCard, closed, driveFrames, kCloseDialog));
    expectProbes(closed, {{"felt where the dialog was", 310, 600, isFelt},
                          {"felt where the Close button was", 600, 476, isFelt},
                          {"the card stays picked", 340, 300, isNotFelt}});
}

TEST(SampleBundle, DealAgainShowsANewHandWithItsNames)
{
    Screenshot first;
    Screenshot again;
    ASSERT_TRUE(runSample(kTouchFrame + kDealtFrames, kNoTouch, first));
    ASSERT_TRUE(runSample(kTouchFrame + kDealtFrames, kDealAgain, again));
    expectTextUnderCardsAndButtons(again);
    EXPECT_GT(countChangedPixels(first, again, 280, 60, 680, 280), 1000) << "pixels of the hand and its names that changed";
    expectProbes(again, {{"felt above the cards", 480, 600, isFelt},
                         {"first card", 340, 140, isNotFelt}});
}

TEST(SampleBundle, QuitEndsTheProgramBeforeItsLastFrame)
{
    Screenshot screenshot;
    EXPECT_FALSE(runSample(kTouchedFrames, kQuit, screenshot)) << "no screenshot of the last frame";
    Screenshot stays;
    EXPECT_TRUE(runSample(kTouchedFrames, kNoTouch, stays)) << "without the touch the run goes on";
}

TEST(SampleBundle, TheTablePlaysMusicAndAPickedCardClicks)
{
    sound::platform::SNSoundEngine::setAudioDeviceFactory(
        []
        {
            auto device = std::make_unique<sound::platform::OpenALLoopbackDevice>();
            loopback = device.get();
            return device;
        });
    Screenshot screenshot;
    const bool isRun = runSample(kTouchFrame + 3, kFirstCard, screenshot, driveFramesAndListen);
    sound::platform::SNSoundEngine::setAudioDeviceFactory(nullptr);
    ASSERT_TRUE(isRun);
    EXPECT_TRUE(isMusicPlaying);
    // The music is a quiet tone; the click is louder and adds to it.
    EXPECT_GT(peakBeforeTouch, 0.05f);
    EXPECT_LT(peakBeforeTouch, 0.4f);
    EXPECT_GT(peakAfterTouch, peakBeforeTouch + 0.1f);
}

// Gives the kit server's answers real time to arrive between the frames.
int driveFramesSlowly(lua_State* L)
{
    class Pause : public SGObject
    {
    public:
        void update(float) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    };
    driveFrames(L);
    auto* pause = new Pause();
    SGDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(pause, 0, false);
    pause->release();
    return 0;
}

TEST(SampleBundle, LogInButtonLogsInThroughTheKitServer)
{
    std::signal(SIGPIPE, SIG_IGN);
    TempFolder folder;
    const TestCertificate certificate = TestCertificate::make(folder.getPath(), "kit");
    ASSERT_FALSE(certificate.certificatePath.empty());
    const std::string appKey = "sample0key0for0tests0only0123456";
    kittool::KitTestServer server(appKey, certificate.certificatePath, certificate.keyPath);
    std::ofstream(folder.file("channel.cfg"), std::ios::binary) << *kittool::sealEnvelope(
        R"({"meta":{"platform":2,"channelId":10,"version":"2.0.3","packageName":"sample"},)"
        R"("init":{"channel":{"channelAppId":1}}})",
        appKey);
    std::ofstream(folder.file("kit_settings.json"))
        << R"({"kitAppId":"1","kitAppKey":")" << appKey << R"(","bundleIdentifier":"sample",)"
        << R"("channelConfig":")" << folder.file("channel.cfg") << R"(","kitServerURL":")"
        << server.baseURL() << R"(","statisticsURL":")" << server.baseURL()
        << R"(","certificateAuthorityFile":")" << certificate.certificatePath << R"("})";
    setenv("GAME_CLIENT_KIT_SETTINGS", folder.file("kit_settings.json").c_str(), 1);
    testing::internal::CaptureStdout();
    Screenshot screenshot;
    const bool isRun = runSample(300, kLogIn, screenshot, driveFramesSlowly);
    const std::string printed = testing::internal::GetCapturedStdout();
    unsetenv("GAME_CLIENT_KIT_SETTINGS");
    engine2d::TlsTrust::setCertificateAuthorityFile("");
    ASSERT_TRUE(isRun);
    EXPECT_NE(printed.find("sample: logged in"), std::string::npos) << printed;
}

} // namespace
