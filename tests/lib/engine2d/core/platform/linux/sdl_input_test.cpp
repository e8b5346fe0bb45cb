/*
 * Feeds hand-made SDL events to the input translator and checks what reaches the engine: touches,
 * pause and resume, keypad keys and text. The helpers fill in just the fields a test needs in a
 * zeroed event, so no real window or device is involved. The fixture joins a headless view to the
 * translator and logs the view's touches, while keypad and application events end up in logs of
 * their own. A test feeds its events in order, then takes the log as one line and compares it.
 */
#include "core/platform/linux/sdl_input.h"

#include "core/base/SGSet.h"
#include "core/input/SGIMEDelegate.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/layers/SGLayer.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/touch/EGLTouchDelegate.h"
#include "core/touch/SGTouch.h"
#include "support/DirectorTest.h"
#include "support/TouchSetLog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace engine2d;
using engine2d::test::DirectorTest;
using engine2d::test::RecordingApplication;
using engine2d::test::takeLines;
using engine2d::test::TouchSetLog;

namespace
{

// The default device number 0 stands for an ordinary mouse; SDL marks the mouse events it makes
// from touches with SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event = {};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event = {};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event windowEvent(Uint8 kind)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event text(Uint32 type, const char* content)
{
    SDL_Event event = {};
    event.type = type;
    // SDL_Event is a union, so the type decides which member holds the text. Copying at most one
    // byte less than the buffer into the zeroed event keeps the closing zero.
    if (type == SDL_TEXTINPUT)
    {
        std::strncpy(event.text.text, content, sizeof event.text.text - 1);
    }
    else
    {
        std::strncpy(event.edit.text, content, sizeof event.edit.text - 1);
    }
    return event;
}

// A director test with a headless view of 100 × 80 points (one pixel per point) fed by SDL
// events; the view's touches are logged, the director runs a scene with a keypad layer.
class SdlInputTest : public DirectorTest
{
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        GLSurfaceOptions options;
        options.kind = GLSurfaceKind::kHeadless;
        options.width = 100;
        options.height = 80;
        headless.reset(SGEGLView::create(options));
        ASSERT_NE(headless, nullptr);
        headless->setTouchDelegate(&touches);
        input = std::make_unique<SdlInput>(*headless);
    }

    void TearDown() override
    {
        // The translator was built on the view, so it goes first.
        input.reset();
        headless.reset();
        DirectorTest::TearDown();
    }

    bool feed(const SDL_Event& event)
    {
        return input->handleEvent(event);
    }

    std::unique_ptr<SGEGLView> headless;
    std::unique_ptr<SdlInput> input;
    TouchSetLog touches;
};

TEST_F(SdlInputTest, TheLeftMouseButtonIsOneTouch)
{
    // No button is down yet, so this motion makes no touch; the same holds for the right button
    // and for the motion after the release.
    feed(mouseMotion(1, 1));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    feed(mouseMotion(15, 25));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 16, 26));
    feed(mouseMotion(30, 30));
    // Mouse events a touch screen makes up are left to the finger events.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(takeLines(touches.events), "began 0(10,20), moved 0(15,25), ended 0(16,26)");
}

TEST_F(SdlInputTest, FingersAreMultiTouchInFractionsOfTheWindow)
{
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f));
    feed(finger(SDL_FINGERUP, 9, 0.1f, 0.1f));
    feed(finger(SDL_FINGERUP, 7, 0.6f, 0.25f));
    // Positions are scaled by 100 × 80: 0.5 and 0.25 give (50,20). Fingers 7 and 9 become touches
    // 0 and 1 in order of arrival, and 7 keeps its 0 until it is lifted.
    EXPECT_EQ(takeLines(touches.events),
              "began 0(50,20), began 1(10,8), moved 0(60,20), ended 1(10,8), ended 0(60,20)");
}

TEST_F(SdlInputTest, LosingFocusCancelsADragAndPausesTheDirector)
{
    RecordingApplication application;
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The touch ends as cancelled, at the place where it was last seen, although no button was
    // released.
    EXPECT_EQ(takeLines(touches.events), "began 0(10,20), cancelled 0(10,20)");
    EXPECT_TRUE(director->isPaused());
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(director->isPaused());

    // Restoring a window that was not minimised and minimising it twice report nothing extra, so
    // these four events leave one background and one foreground.
    feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
    feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(application.events, (std::vector<std::string>{"background", "foreground"}))
        << "only a minimised window comes back to the foreground";

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(feed(quit));
}

TEST_F(SdlInputTest, KeysReachTheKeypadAndTheTextReceiver)
{
    SGScene* scene = makeScene("scene");
    SGLayer* layer = named(SGLayer::create(), "layer");
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    director->runWithScene(scene);
    tick();
    // Drops the events from starting the scene, so that the next take holds keypad events alone.
    takeEvents();
    feed(key(SDLK_ESCAPE));
    feed(key(SDLK_ESCAPE, 1));
    feed(key(SDLK_AC_BACK));
    feed(key(SDLK_MENU));
    feed(key(SDLK_BACKSPACE));
    // Escape and the back key both arrive as type 1, the menu key as type 2.
    EXPECT_EQ(takeEvents(), "keypad layer 1, keypad layer 1, keypad layer 2")
        << "repeats and keys for text are not keypad keys";

    struct Field : SGIMEDelegate
    {
        bool canAttachWithIME() override
        {
            return true;
        }
        bool canDetachWithIME() override
        {
            return true;
        }
        void insertText(const char* text, int length) override
        {
            // The length counts bytes: "中" is three bytes in UTF-8, and the string is built from
            // exactly that many.
            received.push_back(std::string(text, static_cast<size_t>(length)));
        }
        void deleteBackward() override
        {
            received.push_back("<-");
        }
        std::vector<std::string> received;
    } field;
    ASSERT_TRUE(field.attachWithIME());
    headless->setIMEKeyboardState(true);
    feed(text(SDL_TEXTEDITING, "zh"));
    feed(text(SDL_TEXTINPUT, "中"));
    // A repeated backspace still deletes, unlike a repeated keypad key. The editing text fed
    // before is an unfinished composition and is not inserted.
    feed(key(SDLK_BACKSPACE, 1));
    feed(key(SDLK_RETURN));
    EXPECT_EQ(takeLines(field.received), "中, <-, \n");
    headless->setIMEKeyboardState(false);
    field.detachWithIME();
}

} // namespace
