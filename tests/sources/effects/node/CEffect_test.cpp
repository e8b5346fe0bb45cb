/*
 * Plays whole effects in the scene and checks their timing, events, layers, nesting and pixels.
 * Each effect is built from XML written to the test folder, given a Lua listener where events
 * matter, and moved on by drawing frames. The listener appends each event kind to a Lua list that
 * the tests read back as text, so "3,0" means the event frame followed by a stop. Durations follow
 * from 30 file frames to the second: frames='60' is a period of 2 s.
 */
#include "effects/node/CEffect.h"

#include "effects/node/CEffectPuppet.h"
#include "effects/node/CPictureEffect.h"
#include "effects/node/CPuppetEffect.h"
#include "effects/picani/CPicSprite.h"

#include "sources/effects/effect_fixture.h"

#include <gtest/gtest.h>

namespace
{

using engine2d_test::kWhite;

// An on-screen log overlay that draws nothing: its text is what the tests read.
struct SilentLabel : engine2d::DebugLogSink::OverlayLabel
{
    void setString(const std::string&) override
    {
    }
    void visit() override
    {
    }
};

// Effects in the scene whose play events a Lua listener writes into the global list events.
class EffectNodeTest : public effects_test::EffectTest
{
protected:
    // The base set-up must come first, since it creates the Lua state and the folder used here.
    void SetUp() override
    {
        EffectTest::SetUp();
        ASSERT_TRUE(run("events = {}\n"
                        "function listener(kind, effect)\n"
                        "  assert(type(effect) == 'userdata')\n"
                        "  events[#events + 1] = kind\n"
                        "end"));
        writeImage("white.png", 16, 16, kWhite);
        writeFile("white.xml", "<a pic_count='1'><p file='white.png' width='16' height='16'/></a>");
    }

    void TearDown() override
    {
        // Listeners are cleared before the references go, so nothing the teardown sets off can
        // call into Lua through these effects.
        for (qkfx::CEffect* effect : effects)
        {
            effect->setPlayEventHandler(-1);
            effect->release();
        }
        EffectTest::TearDown();
    }

    // A loaded effect in the scene whose events reach the listener.
    qkfx::CEffect* makeEffect(const std::string& file, const std::string& xml)
    {
        writeFile(file, xml);
        auto* effect = new qkfx::CEffect();
        // Stored before init, so TearDown releases the effect even when a later step fails. The
        // scene adds its own reference in addChild.
        effects.push_back(effect);
        EXPECT_TRUE(effect->init(file.c_str(), nullptr, nullptr));
        scene->addChild(effect);
        lua_getglobal(L, "listener");
        // The function is stored from the top of the stack and known by its reference from then
        // on, so the stack can be emptied afterwards.
        effect->setPlayEventHandler(toluafix_store_function(L, -1, 0));
        lua_settop(L, 0);
        return effect;
    }

    std::string events()
    {
        return eval("table.concat(events, ',')");
    }

    // Each entry stands for the reference gained with new, and TearDown gives it back. Tests that
    // create an effect themselves must add it here too.
    std::vector<qkfx::CEffect*> effects;
};

// A picture child whose opacity rises from 0 to 255 over two seconds.
const char* const kFadingPicture =
    "<picani file='white.xml' fps='10'><alpha><k frame='0' alpha='0'/>"
    "<k frame='60' alpha='255'/></alpha></picani>";

TEST_F(EffectNodeTest, PeriodsRestartChildrenAndEventsReachTheListenerInOrder)
{
    qkfx::CEffect* effect = makeEffect(
        "loop.xml",
        std::string("<e loop='2' frames='60'><events><ev type='3' frame='10'/></events>") +
            kFadingPicture + "</e>");
    auto* picture = static_cast<qkfx::CPictureEffect*>(effect->getChildEffects().at(0));
    // A count of 0 falls back on the file's own loop, here 2, so the run lasts 4 s.
    effect->play(0);
    EXPECT_TRUE(effect->isPlaying());
    runFramesFor(0.4f);
    EXPECT_EQ(events(), "3") << "the event frame 1/3 s after play";
    runFramesFor(0.6f);
    EXPECT_NEAR(picture->getOpacity(), 127, 8);
    // This reaches 2.5 s, which is 0.5 s into the second fade: a quarter of 255 is about 64.
    // Without the restart the opacity would have stayed at 255.
    runFramesFor(1.5f);
    EXPECT_NEAR(picture->getOpacity(), 64, 8) << "the second period restarted the fade";
    // At 3.9 s the second period is still running and its event frame has passed without a second
    // 3.
    runFramesFor(1.4f);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(events(), "3");
    runFramesFor(0.2f);
    EXPECT_FALSE(effect->isPlaying()) << "two periods of 2 s";
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(events(), "3,0") << "one event 3 per play, one stop";
}

TEST_F(EffectNodeTest, LoopCountsPausesAndStops)
{
    qkfx::CEffect* effect =
        makeEffect("short.xml", "<e frames='6'><events><ev type='3' frame='0'/></events></e>");
    effect->play(3);
    drawFrame();
    drawFrame();
    EXPECT_EQ(events(), "3") << "event frame 0 arrives once the timer has started";
    // With the two frames above this makes 35, of which the first only starts the timer: 34/60 is
    // about 0.57 s, just short of the 0.6 s that three periods take. Six more frames pass it.
    runFramesFor(0.55f);
    EXPECT_TRUE(effect->isPlaying());
    runFramesFor(0.1f);
    EXPECT_FALSE(effect->isPlaying()) << "three periods of 0.2 s";
    EXPECT_EQ(events(), "3,0");

    effect->pause();
    EXPECT_FALSE(effect->isPaused()) << "pause is ignored while not playing";
    effect->play(-1);
    // No frame is drawn between the two calls, so the first run adds only its stop and no event
    // frame.
    effect->play(-1);
    EXPECT_EQ(events(), "3,0,0") << "play while playing stops the run first";
    effect->pause();
    EXPECT_TRUE(effect->isPaused());
    runFramesFor(1.0f);
    EXPECT_EQ(events(), "3,0,0") << "no event frame while paused";
    effect->resume();
    runFramesFor(0.05f);
    EXPECT_EQ(events(), "3,0,0,3");
    effect->pause();
    // The stop is reported although the effect was paused, which adds the final 0.
    effect->stop();
    EXPECT_FALSE(effect->isPaused()) << "stop resumes first";
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(events(), "3,0,0,3,0");
}

TEST_F(EffectNodeTest, ZeroFramesNeverPlayAndMissingFilesDoNotLoad)
{
    // Without a frames attribute the length is 0, and play refuses to start even though the file
    // asks for three loops.
    qkfx::CEffect* effect = makeEffect("still.xml", "<e loop='3'/>");
    effect->play(0);
    EXPECT_FALSE(effect->isPlaying());
    // The same effect had loaded before; the failed init must leave it unloaded, not holding its
    // earlier content.
    EXPECT_FALSE(effect->init("missing.xml", nullptr, nullptr));
    EXPECT_FALSE(effect->isLoaded());
    effect->play(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(EffectNodeTest, LayersSplitAtTheDivideAndFollowTheEffect)
{
    engine2d::SGNode* front = engine2d::SGNode::create();
    engine2d::SGNode* back = engine2d::SGNode::create();
    scene->addChild(front);
    scene->addChild(back);
    // Layer 2 lies below the divide and goes to the back, while layer 3 equals it and goes to the
    // front.
    writeFile("layers.xml", "<e divide='3' frames='30'><picani layer='2'/><picani layer='3'/></e>");
    auto* effect = new qkfx::CEffect();
    effects.push_back(effect);
    ASSERT_TRUE(effect->init("layers.xml", front, back));
    scene->addChild(effect);
    ASSERT_EQ(effect->getChildEffects().size(), 2u);
    EXPECT_EQ(effect->getChildEffects()[0]->getParent(), effect->getBackLayer());
    EXPECT_EQ(effect->getChildEffects()[1]->getParent(), effect->getFrontLayer());
    EXPECT_EQ(effect->getFrontLayer()->getParent(), front);
    EXPECT_EQ(effect->getBackLayer()->getParent(), back);

    // The two layers hang under front and back instead of under the effect, so they do not inherit
    // its position and scale; the effect has to pass both on.
    effect->setPosition(12.0f, 34.0f);
    effect->setScale(2.0f);
    EXPECT_FLOAT_EQ(effect->getBackLayer()->getPositionY(), 34.0f);
    EXPECT_FLOAT_EQ(effect->getFrontLayer()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 12.0f);

    // Removal has to bring both layers home, or the children would stay in the scene under front
    // and back without their effect.
    effect->removeFromParent();
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->getFrontLayer()->getParent(), effect);
    EXPECT_EQ(effect->getBackLayer()->getParent(), effect);
}

TEST_F(EffectNodeTest, NestedEffectsPlayAndSelfReferencesAreRefused)
{
    // The inner effect lasts 1 s and the outer 2 s, so at 1.1 s the inner one has ended while the
    // outer still plays.
    writeFile("inner.xml", std::string("<e frames='30'>") + kFadingPicture + "</e>");
    qkfx::CEffect* effect = makeEffect(
        "outer.xml", "<e frames='60' loop='1'><effect efct_file='inner.xml' rel_x='5' rel_y='-6' "
                     "loop_num='1' color='255'/></e>");
    auto* puppet = static_cast<qkfx::CPuppetEffect*>(effect->getChildEffects().at(0));
    qkfx::CEffectPuppet* nested = puppet->getNestedEffect();
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->isLoaded());
    effect->play(0);
    EXPECT_TRUE(nested->isPlaying());
    EXPECT_FLOAT_EQ(nested->getPositionY(), 6.0f);
    auto* picture = static_cast<qkfx::CPictureEffect*>(nested->getChildEffects().at(0));
    ASSERT_NE(picture->getSprite(), nullptr);
    // The colour 255 given on the nested effect is blue, and it reaches the picture inside, which
    // names no colour itself.
    EXPECT_EQ(picture->getSprite()->getColor(), (engine2d::sgColor3B{0, 0, 255}));
    runFramesFor(1.1f);
    EXPECT_FALSE(nested->isPlaying()) << "the nested effect played its one period";
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(events(), "") << "a nested effect's stop does not reach the outer listener";

    // An effect naming itself, and two naming each other, stop nesting at once, with a log line.
    engine2d::DebugLogSink* log = engine2d::DebugLogSink::getInstance();
    // The overlay gathers log lines as text the test can search, and the factory supplies a label
    // so that nothing needs drawing.
    log->setOverlayLabelFactory([] { return std::make_unique<SilentLabel>(); });
    log->setPrintToLabel(true);
    makeEffect("self.xml", "<e frames='30'><effect efct_file='self.xml'/></e>");
    // b.xml must exist before a.xml is loaded, because loading an effect loads the ones it nests.
    // The chain is a, b, then a again, and that second a is the one refused.
    writeFile("b.xml", "<e frames='30'><effect efct_file='a.xml'/></e>");
    qkfx::CEffect* a = makeEffect("a.xml", "<e frames='30'><effect efct_file='b.xml'/></e>");
    auto* throughB = static_cast<qkfx::CPuppetEffect*>(a->getChildEffects().at(0));
    EXPECT_TRUE(throughB->getNestedEffect()->isLoaded());
    auto* backToA =
        static_cast<qkfx::CPuppetEffect*>(throughB->getNestedEffect()->getChildEffects().at(0));
    EXPECT_FALSE(backToA->getNestedEffect()->isLoaded());
    // Index 1 is self.xml: outer.xml was made first and a.xml last.
    auto* self = static_cast<qkfx::CPuppetEffect*>(effects[1]->getChildEffects().at(0));
    EXPECT_FALSE(self->getNestedEffect()->isLoaded());
    EXPECT_NE(log->getOverlayText().find("\"self.xml\" nests itself or too many effects"),
              std::string::npos)
        << log->getOverlayText();
    // Runs an effect that has an unloaded one at the end of its chain; no value is checked
    // afterwards.
    a->play(0);
    runFramesFor(0.5f);
}

TEST_F(EffectNodeTest, PlayedPicturesShowAtTheirPlaceInTheirColour)
{
    qkfx::CEffect* effect =
        makeEffect("show.xml", "<e frames='30'><picani file='white.xml' fps='10' x='4' y='-2' "
                               "color='16711680'/></e>");
    // The picture covers x 44 to 60 and y 46 to 62. The three samples are its centre, a point
    // above it and a point to its left.
    effect->setPosition(40.0f, 60.0f);
    effect->play(0);
    drawFrame();
    // The picture's top-left corner sits at (44, 62), and it hangs 16 pixels down.
    EXPECT_TRUE(pixelNear(52, 54, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(52, 70, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(40, 54, {0, 0, 0, 255}));
    // Blue replaces the file's red; multiplying the two would give black.
    effect->setColor({0, 0, 255});
    EXPECT_EQ(effect->getColor(), (engine2d::sgColor3B{255, 255, 255})) << "the node keeps its own";
    drawFrame();
    EXPECT_TRUE(pixelNear(52, 54, {0, 0, 255, 255}));
    effect->stop();
    drawFrame();
    EXPECT_TRUE(pixelNear(52, 54, {0, 0, 0, 255})) << "a stopped effect hides";
}

} // namespace
