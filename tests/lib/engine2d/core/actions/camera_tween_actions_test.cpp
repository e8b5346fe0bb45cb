/*
 * Checks two actions that change something other than a node's position: one turns the camera's
 * eye around its centre, the other sends a changing number to a delegate. Both are driven
 * directly, startWithTarget() first and then update() with a progress from 0 to 1. Their reverses
 * and copies are run the same way.
 */
#include "core/actions/SGActionTween.h"
#include "core/actions/SGActionTweenDelegate.h"
#include "core/actions/SGOrbitCamera.h"
#include "core/actions/SGReverseTime.h"
#include "core/config/SGCamera.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

// A node whose tweened properties are noted as "key=value".
class TweenedNode : public SGNode, public SGActionTweenDelegate
{
public:
    // %g drops trailing zeros, so 15.0 is noted as "width=15;". Entries are appended, and a test
    // clears the text between checks.
    void updateTweenAction(float value, const char* key) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s=%g;", key, static_cast<double>(value));
        seen += text;
    }

    std::string seen;
};

class CameraTweenTest : public RuntimeTest
{
protected:
    // The eye in units of the default eye distance (FLT_EPSILON).
    static void expectEye(SGNode* node, float x, float y, float z)
    {
        float eyeX = 0.0f;
        float eyeY = 0.0f;
        float eyeZ = 0.0f;
        node->getCamera()->getEyeXYZ(&eyeX, &eyeY, &eyeZ);
        // Raw eye values are far smaller than the tolerance, so comparing them without the
        // division would pass for almost any position.
        EXPECT_NEAR(eyeX / SGCamera::getZEye(), x, 1e-5);
        EXPECT_NEAR(eyeY / SGCamera::getZEye(), y, 1e-5);
        EXPECT_NEAR(eyeZ / SGCamera::getZEye(), z, 1e-5);
    }
};

// With the eye on the centre the distance is zero and cannot serve as a divisor. The angles must
// still be finite: a zenith of acos(0), a quarter turn, and an azimuth of 0.
TEST_F(CameraTweenTest, SphericalRadiusOfAnEyeOnTheCentre)
{
    SGNode* node = makeNode("n");
    node->getCamera()->setEyeXYZ(0.0f, 0.0f, 0.0f);
    SGOrbitCamera* orbit = SGOrbitCamera::create(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    orbit->startWithTarget(node);
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_EQ(radius, 1.0f);
    EXPECT_EQ(zenith, std::acos(0.0f));
    EXPECT_EQ(azimuth, std::asin(0.0f));
}

TEST_F(CameraTweenTest, OrbitsFromTheCurrentAnglesWhenAskedWithNaN)
{
    // The default eye sits on the z axis: zenith 0, radius 1.
    SGNode* node = makeNode("n");
    // NaN stands for the current value, so the radius goes from 1 to 2 and the zenith from 0 to 90
    // degrees; the azimuth is given as 0 and goes to 90. Half way, x is 1.5 * sin 45 * cos 45 =
    // 0.75.
    SGOrbitCamera* orbit = SGOrbitCamera::create(1.0f, NAN, 1.0f, NAN, 90.0f, 0.0f, 90.0f);
    orbit->startWithTarget(node);
    orbit->update(0.0f);
    expectEye(node, 0.0f, 0.0f, 1.0f);
    // Half way: radius 1.5, zenith 45, azimuth 45.
    orbit->update(0.5f);
    expectEye(node, 0.75f, 0.75f, 1.5f * std::sqrt(0.5f));
    orbit->update(1.0f);
    expectEye(node, 0.0f, 2.0f, 0.0f);

    // The reverse runs this action backwards; copies run on their own.
    SGActionInterval* reversed = orbit->reverse();
    EXPECT_NE(dynamic_cast<SGReverseTime*>(reversed), nullptr);
    auto* copy = static_cast<SGOrbitCamera*>(orbit->copy());
    // A new node has its own camera with the eye at the default place, so the copy has to reach
    // the same end.
    SGNode* other = makeNode("other");
    copy->startWithTarget(other);
    copy->update(1.0f);
    expectEye(other, 0.0f, 2.0f, 0.0f);
    copy->release();
}

// Going from 10 to 20, half way gives 15. The reverse swaps the ends and notes 20, then 10, and
// the copy begins at 10 again.
TEST_F(CameraTweenTest, TweensTheNamedValue)
{
    auto* node = makeNode<TweenedNode>("tweened");
    SGActionTween* tween = SGActionTween::create(2.0f, "width", 10.0f, 20.0f);
    tween->startWithTarget(node);
    tween->update(0.5f);
    tween->update(1.0f);
    EXPECT_EQ(node->seen, "width=15;width=20;");
    node->seen.clear();

    SGActionInterval* reversed = tween->reverse();
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    reversed->startWithTarget(node);
    reversed->update(0.0f);
    reversed->update(1.0f);
    auto* copy = static_cast<SGActionInterval*>(tween->copy());
    copy->startWithTarget(node);
    copy->update(0.0f);
    copy->release();
    EXPECT_EQ(node->seen, "width=20;width=10;width=10;");

    // Targets that are not delegates are left alone; a null key is refused.
    tween->startWithTarget(makeNode("plain"));
    tween->update(0.5f);
    EXPECT_EQ(SGActionTween::create(1.0f, nullptr, 0.0f, 1.0f), nullptr);
}

} // namespace
