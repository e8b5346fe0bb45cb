/*
 * Exercises the layer classes through a fixture with a live director: creation and sizing, input
 * delivery, corner colours and the switching of multiplexed layers. The event tests dispatch by
 * hand to the shared keypad and accelerometer dispatchers, then compare the text log that
 * takeEvents() returns and empties. Colour tests read the corner vertices and colours straight
 * from the layer, so no drawing is needed. Shared dispatcher state has to be put back after each
 * test, or a delegate or orientation would carry over into the next one.
 */
#include "core/layers/SGLayer.h"

#include "core/base/SGArray.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/layers/SGLayerMultiplex.h"
#include "core/device/AccelerometerDispatcher.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using engine2d::test::DirectorTest;

namespace
{

// Compares channel by channel, so a failure names the one that differs. The default tolerance
// covers the rounding of a byte divided by 255; tests that go through a square root pass a wider
// one.
void expectColour(const sgColor4F& actual, const sgColor4F& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class LayerTest : public DirectorTest
{
protected:
    // The accelerometer dispatcher is shared by the whole process, so it is reset before the
    // director fixture goes down.
    void TearDown() override
    {
        AccelerometerDispatcher::sharedAccelerometerDispather()->reset();
        DirectorTest::TearDown();
    }
};

TEST_F(LayerTest, LayersFillTheWindowAndNeedADirector)
{
    SGLayer* layer = SGLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize().width, kWidth);
    EXPECT_EQ(layer->getCascadeBoundingBox().size.height, kHeight);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(SGScene::create()->getScene()->getContentSize().width, kWidth);

    // Creation is tried again only after a further tick, once the director has ended.
    director->end();
    tick();
    EXPECT_EQ(SGLayer::create(), nullptr);
    EXPECT_EQ(SGScene::create(), nullptr);
    // Colour layers are the exception: widgets build their backgrounds before a director.
    SGLayerColor* colour = SGLayerColor::create(sgColor4B{255, 0, 0, 128}, 10.0f, 20.0f);
    ASSERT_NE(colour, nullptr);
    // Corner 3 is the one at (width, height), so it shows the size the layer was created with.
    EXPECT_TRUE(colour->getCornerVertex(3).equals(SGPoint(10.0f, 20.0f)));
    EXPECT_FLOAT_EQ(colour->getCornerColor(0).a, 128.0f / 255.0f);
    EXPECT_NE(SGLayerGradient::create(sgColor4B{}, sgColor4B{}), nullptr);
}

TEST_F(LayerTest, KeysAndSamplesReachEnabledRunningLayersOnly)
{
    SGScene* scene = makeScene("scene");
    SGLayer* layer = named(SGLayer::create(), "layer");
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    SGKeypadDispatcher* keypad = director->getKeypadDispatcher();
    AccelerometerDispatcher* accelerometer =
        AccelerometerDispatcher::sharedAccelerometerDispather();

    // Both inputs are already enabled here, but the layer has not entered a running scene, so
    // neither dispatcher delivers to it.
    keypad->dispatchKeypadMSG(kTypeBackClicked);
    accelerometer->didAccelerate(0.1, 0.2, 0.3, 1.0);
    EXPECT_EQ(takeEvents(), "") << "the layer is not running yet";

    scene->addChild(layer);
    director->runWithScene(scene);
    tick();
    // Throws away what entering the scene logged, so the next comparison sees the three dispatches
    // alone.
    takeEvents();
    keypad->dispatchKeypadMSG(kTypeBackClicked);
    keypad->dispatchKeypadMSG(kTypeMenuClicked);
    accelerometer->didAccelerate(0.1, 0.2, 0.3, 1.0);
    EXPECT_EQ(takeEvents(), "keypad layer 1, keypad layer 2, accelerometer layer");

    layer->setKeypadEnabled(false);
    layer->setAccelerometerEnabled(false);
    keypad->dispatchKeypadMSG(kTypeBackClicked);
    accelerometer->didAccelerate(0.1, 0.2, 0.3, 1.0);
    EXPECT_EQ(takeEvents(), "");

    // The keypad is switched on again first. Otherwise the silence below would come from the
    // switch and prove nothing about removal.
    layer->setKeypadEnabled(true);
    layer->removeFromParent();
    takeEvents();
    keypad->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(takeEvents(), "") << "a layer that left the tree left the keypad too";
}

TEST(Accelerometer, TurnsSamplesToTheScreensOrientation)
{
    struct Receiver : SGAccelerometerDelegate
    {
        void onAcceleration(SGAcceleration* sample) override
        {
            // The sample arrives by pointer, so it is copied to be compared after the call has
            // returned.
            last = *sample;
            ++count;
        }
        SGAcceleration last;
        int count = 0;
    } receiver;
    struct Case
    {
        InterfaceOrientation orientation;
        double x;
        double y;
    };
    // Each case feeds in x 0.2 and y 0.5. Landscape right expects (-y, x), which is (-0.5, 0.2),
    // and landscape left expects (y, -x), which is (0.5, -0.2). Values are only swapped and
    // negated, so they can be compared exactly.
    const Case cases[] = {
        {InterfaceOrientation::kPortrait, 0.2, 0.5},
        {InterfaceOrientation::kPortraitUpsideDown, -0.5, -0.2},
        {InterfaceOrientation::kLandscapeRight, -0.5, 0.2},
        {InterfaceOrientation::kLandscapeLeft, 0.5, -0.2},
    };
    AccelerometerDispatcher* dispatcher = AccelerometerDispatcher::sharedAccelerometerDispather();
    dispatcher->addDelegate(&receiver);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        dispatcher->setOrientation(c.orientation);
        dispatcher->didAccelerate(0.2, 0.5, 0.9, 3.0);
        EXPECT_EQ(receiver.last.x, c.x);
        EXPECT_EQ(receiver.last.y, c.y);
        EXPECT_EQ(receiver.last.z, 0.9);
        EXPECT_EQ(receiver.last.timestamp, 3.0);
    }
    // A null delegate takes the receiver off. The sample after it is not counted, and the count
    // stays at 4, one for each orientation. The receiver lives on the stack, so it must be off the
    // dispatcher before the test returns.
    dispatcher->addDelegate(nullptr);
    dispatcher->didAccelerate(0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(receiver.count, 4);
    dispatcher->reset();
}

TEST_F(LayerTest, ColourLayerCornersFollowColourOpacityAndSize)
{
    SGLayerColor* layer = SGLayerColor::create(sgColor4B{255, 0, 0, 128}, 10.0f, 20.0f);
    // Red stays at 1.0 although alpha is 128 / 255: opacity goes into the alpha channel alone and
    // does not darken the colour.
    for (int corner = 0; corner < 4; ++corner)
    {
        expectColour(layer->getCornerColor(corner), sgColor4F{1.0f, 0.0f, 0.0f, 128 / 255.0f});
    }
    EXPECT_EQ(layer->getCornerVertex(3).x, 10.0f);
    EXPECT_EQ(layer->getCornerVertex(3).y, 20.0f);
    EXPECT_EQ(layer->getCornerVertex(1).y, 0.0f);
    EXPECT_EQ(layer->getBlendFunc().src, 0x0302u) << "GL_SRC_ALPHA after initWithColor";

    // Changing the width moves the far corner along x and must leave the height of 20 as it was.
    layer->changeWidth(40.0f);
    EXPECT_EQ(layer->getCornerVertex(3).x, 40.0f);
    EXPECT_EQ(layer->getCornerVertex(3).y, 20.0f);
    layer->setColor(sgColor3B{0, 255, 0});
    layer->setOpacity(255);
    expectColour(layer->getCornerColor(2), sgColor4F{0.0f, 1.0f, 0.0f, 1.0f});
    layer->setOpacityModifyRGB(true);
    EXPECT_FALSE(layer->isOpacityModifyRGB());

    // Without arguments the layer is transparent black and takes the size of the window.
    SGLayerColor* plain = SGLayerColor::create();
    expectColour(plain->getCornerColor(0), sgColor4F{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(plain->getCornerVertex(3).x, kWidth);
}

TEST_F(LayerTest, GradientCornersBlendAlongTheVector)
{
    const sgColor4B start{255, 0, 0, 255};
    const sgColor4B end{0, 0, 255, 51};
    const sgColor4F s{1.0f, 0.0f, 0.0f, 1.0f};
    const sgColor4F e{0.0f, 0.0f, 1.0f, 0.2f};
    // The share t belongs to the start colour: 1 gives s and 0 gives e. The end alpha of 51 is 51
    // / 255 = 0.2, so halfway the alpha would be 0.6.
    const auto mix = [&s, &e](float t)
    {
        return sgColor4F{e.r + (s.r - e.r) * t, e.g + (s.g - e.g) * t, e.b + (s.b - e.b) * t,
                         e.a + (s.a - e.a) * t};
    };
    SGLayerGradient* gradient = SGLayerGradient::create(start, end);
    // Corners (0, 0), (w, 0), (0, h), (w, h): from the top down, the top gets the start.
    expectColour(gradient->getCornerColor(0), e);
    expectColour(gradient->getCornerColor(1), e);
    expectColour(gradient->getCornerColor(2), s);
    expectColour(gradient->getCornerColor(3), s);

    gradient->setCompressedInterpolation(false);
    // Without compression the corners no longer reach the full colours. The top share is 2.4142 /
    // 2.8284 = 0.854, so corner 3 has red 0.854, blue 0.146 and alpha 0.2 + 0.8 × 0.854 = 0.883,
    // while corner 0 has the shares the other way round.
    const float top = (std::sqrt(2.0f) + 1.0f) / (2.0f * std::sqrt(2.0f));
    expectColour(gradient->getCornerColor(0), mix(1.0f - top), 1e-5f);
    expectColour(gradient->getCornerColor(3), mix(top), 1e-5f);
    EXPECT_NEAR(top, 0.854f, 1e-3f);

    // No direction draws the plain start colour.
    gradient->setVector(SGPoint(0.0f, 0.0f));
    expectColour(gradient->getCornerColor(0), sgColor4F{1.0f, 0.0f, 0.0f, 1.0f});

    gradient->setVector(SGPoint(1.0f, 0.0f));
    // Compression is turned on again so that the corners reach the plain start and end colours and
    // can be compared without a mix.
    gradient->setCompressedInterpolation(true);
    gradient->setEndOpacity(255);
    gradient->setStartOpacity(255);
    gradient->setEndColor(sgColor3B{0, 255, 0});
    // Along +x: from the left, which gets the start colour, to the right.
    expectColour(gradient->getCornerColor(2), sgColor4F{1.0f, 0.0f, 0.0f, 1.0f});
    expectColour(gradient->getCornerColor(1), sgColor4F{0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(gradient->getStartColor(), (sgColor3B{255, 0, 0}));
}

TEST_F(LayerTest, MultiplexShowsOneLayerAtATime)
{
    SGLayer* layers[] = {named(SGLayer::create(), "a"), named(SGLayer::create(), "b"),
                         named(SGLayer::create(), "c")};
    // The null pointer ends the variable argument list and is not a layer itself; leaving it out
    // would let the call read past its arguments.
    SGLayerMultiplex* multiplex = SGLayerMultiplex::create(layers[0], layers[1], nullptr);
    ASSERT_NE(multiplex, nullptr);
    multiplex->addLayer(layers[2]);
    EXPECT_EQ(multiplex->getLayerCount(), 3u);
    EXPECT_EQ(layers[0]->getParent(), multiplex);

    multiplex->switchTo(2);
    EXPECT_EQ(layers[0]->getParent(), nullptr);
    EXPECT_EQ(layers[2]->getParent(), multiplex);
    // The count is taken while the layer is shown, when the multiplex holds it both as a child and
    // in its slot. Switching away with release gives up both, hence two fewer. The pointer is
    // still read afterwards and goes into an array below, so the layer has to outlive both
    // releases.
    const unsigned int references = layers[2]->retainCount();
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(layers[1]->getParent(), multiplex);
    EXPECT_EQ(layers[2]->retainCount(), references - 2) << "neither child nor kept in a slot";

    // Slot 2 was emptied by the release above and index 9 lies beyond the three slots. Both calls
    // leave layer 1 enabled.
    multiplex->switchTo(2);
    multiplex->switchTo(9);
    EXPECT_EQ(multiplex->getEnabledLayer(), 1u) << "a released slot and a bad index refused";

    // Building from an array shows its first layer at once; an empty array or a null layer gives
    // no multiplex.
    SGArray* array = SGArray::createWithObject(layers[2]);
    SGLayerMultiplex* fromArray = SGLayerMultiplex::createWithArray(array);
    ASSERT_NE(fromArray, nullptr);
    EXPECT_EQ(layers[2]->getParent(), fromArray);
    EXPECT_EQ(SGLayerMultiplex::createWithArray(SGArray::create()), nullptr);
    EXPECT_EQ(SGLayerMultiplex::createWithLayer(nullptr), nullptr);
}

} // namespace
