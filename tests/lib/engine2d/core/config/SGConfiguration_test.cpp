/*
 * Covers the shared configuration, the files that feed it, the GL capabilities it gathers and the
 * camera's matrix. Values are stored as objects under text keys, and each getter answers its
 * default unless the stored class suits it. Loading a dictionary checks its metadata before its
 * data is merged, and a running director then takes up the new settings. Configuration and matrix
 * stacks are shared by the process, so the tests purge them before or after use.
 */
#include "core/config/SGConfiguration.h"

#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/config/SGCamera.h"
#include "core/math/matrix_stacks.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cfloat>

using namespace engine2d;
using engine2d::test::DirectorTest;

namespace
{

class ConfigurationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Purging first makes sharedConfiguration build a new object with only its built-in
        // values.
        SGConfiguration::purgeConfiguration();
        configuration = SGConfiguration::sharedConfiguration();
    }

    void TearDown() override
    {
        // No director runs a frame here, so the autoreleased objects the tests create are dropped
        // by hand.
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
    }

    SGConfiguration* configuration = nullptr;
};

// A configuration file's root: "metadata" with the format and "data" with the values.
SGDictionary* configRoot(SGObject* format, SGDictionary* data)
{
    // A null format or null data leaves that key out, which is how the refused roots in the tests
    // are made.
    SGDictionary* metadata = SGDictionary::create();
    if (format != nullptr)
    {
        metadata->setObject(format, "format");
    }
    SGDictionary* root = SGDictionary::create();
    root->setObject(metadata, "metadata");
    if (data != nullptr)
    {
        root->setObject(data, "data");
    }
    return root;
}

TEST_F(ConfigurationTest, AnswersByTheClassOfTheStoredValue)
{
    configuration->setObject("text30", SGString::create("30"));
    configuration->setObject("double", SGDouble::create(2.5));
    configuration->setObject("integer", SGInteger::create(7));
    configuration->setObject("float", SGFloat::create(1.5f));
    configuration->setObject("boolTrue", SGBool::create(true));
    configuration->setObject("textFalse", SGString::create("false"));
    configuration->setObject("textNo", SGString::create("no"));
    // A null key must be tolerated; the null value on the next line reads back as null at the end.
    configuration->setObject(nullptr, SGString::create("x"));
    configuration->setObject("null", nullptr);

    // The default of 60 differs from every stored number, so an answer of 60 can only mean that
    // the value was missing or of a class getNumber does not read.
    EXPECT_EQ(configuration->getNumber("missing", 60.0), 60.0);
    EXPECT_EQ(configuration->getNumber("text30", 60.0), 30.0);
    EXPECT_EQ(configuration->getNumber("double", 60.0), 2.5);
    EXPECT_EQ(configuration->getNumber("integer", 60.0), 7.0);
    EXPECT_EQ(configuration->getNumber("float", 60.0), 60.0) << "floats answer the default";
    EXPECT_EQ(configuration->getNumber("boolTrue", 60.0), 60.0) << "bools answer the default";

    // Each default is the opposite of the expected answer, so a getter that merely returned its
    // default would fail. The integer case further down is the exception: there the default is
    // what is expected.
    EXPECT_TRUE(configuration->getBool("boolTrue", false));
    EXPECT_FALSE(configuration->getBool("textFalse", true));
    EXPECT_TRUE(configuration->getBool("textNo", false))
        << "only \"\", \"false\" and \"0\" are false";
    EXPECT_TRUE(configuration->getBool("integer", true)) << "integers answer the default";

    EXPECT_STREQ(configuration->getCString("text30", "d"), "30");
    // Only strings answer getCString; the number 2.5 is not turned into text.
    EXPECT_STREQ(configuration->getCString("double", "d"), "d");
    EXPECT_STREQ(configuration->getCString("engine2d.version", ""), "engine2d 1.0");
    EXPECT_FALSE(configuration->getBool("engine2d.compiled_with_profiler", true));
    EXPECT_TRUE(configuration->getBool("engine2d.compiled_with_gl_state_cache", false));
    EXPECT_EQ(configuration->getObject("null"), nullptr);
}

TEST_F(ConfigurationTest, CapabilitiesAreEmptyBeforeTheyAreGathered)
{
    // Nothing has asked the driver yet, so sizes read 0 and features read as unsupported, without
    // the need for a GL context.
    EXPECT_EQ(configuration->getMaxTextureSize(), 0);
    EXPECT_EQ(configuration->getMaxTextureUnits(), 0);
    EXPECT_EQ(configuration->getMaxModelviewStackDepth(), 0);
    EXPECT_FALSE(configuration->supportsNPOT());
    EXPECT_FALSE(configuration->supportsPVRTC());
    EXPECT_FALSE(configuration->supportsBGRA8888());
    EXPECT_FALSE(configuration->checkForGLExtension(""));
    EXPECT_EQ(configuration->getObject("gl.vendor"), nullptr);
}

TEST_F(ConfigurationTest, ConfigurationFilesOnlyAddKeysThatAreMissing)
{
    // Stands for a value that is already known; the file's entry for the same key must not replace
    // it.
    configuration->setObject("gl.vendor", SGString::create("driver"));
    SGDictionary* data = SGDictionary::create();
    data->setObject(SGString::create("30"), "engine2d.fps");
    data->setObject(SGString::create("file"), "gl.vendor");

    struct Case
    {
        const char* name;
        SGDictionary* root;
        bool isLoaded;
    };
    // The accepted root has to come last. The configuration is shared by all cases, and once
    // engine2d.fps is loaded, a refused root after it would read 30 instead of 60.
    const Case cases[] = {
        {"format 2", configRoot(SGString::create("2"), data), false},
        {"no format", configRoot(nullptr, data), false},
        {"format as a number object", configRoot(SGInteger::create(1), data), false},
        {"no data", configRoot(SGString::create("1"), nullptr), false},
        {"null root", nullptr, false},
        {"format 1", configRoot(SGString::create("1"), data), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        configuration->loadConfigDictionary(c.root);
        // A refused root leaves the key missing, so the default of 60 comes back.
        EXPECT_EQ(configuration->getNumber("engine2d.fps", 60.0), c.isLoaded ? 30.0 : 60.0);
        EXPECT_STREQ(configuration->getCString("gl.vendor"), "driver");
    }
}

TEST_F(DirectorTest, AConfigurationFileMakesTheDirectorReadItsSettingsAgain)
{
    SGDictionary* data = SGDictionary::create();
    data->setObject(SGString::create("30"), "engine2d.fps");
    data->setObject(SGString::create("2d"), "engine2d.gl.projection");
    SGConfiguration::sharedConfiguration()->loadConfigDictionary(
        configRoot(SGString::create("1"), data));
    // Nothing here calls applyConfigurationDefaults: loading the dictionary is enough for the
    // director to take up the rate and the projection.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director->getProjection(), kSGDirectorProjection2D);
}

TEST_F(ConfigurationTest, ReadsConfigurationFiles)
{
    TempFolder folder;
    // The format is an integer element here and is accepted, although an SGInteger in a dictionary
    // built by hand is refused.
    folder.write("config.plist", toBytes(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>metadata</key><dict><key>format</key><integer>1</integer></dict>
<key>data</key><dict><key>engine2d.fps</key><integer>30</integer>
<key>engine2d.display_fps</key><true/></dict>
</dict></plist>)"));
    // The dict is never closed, so the file cannot be parsed.
    folder.write("broken.plist", toBytes("<plist><dict><key>data</key></plist>"));
    configuration->loadConfigFile(folder.file("missing.plist").c_str());
    configuration->loadConfigFile(folder.file("broken.plist").c_str());
    configuration->loadConfigFile(nullptr);
    // A missing file, a broken one and a null path have all been tried by now, and none may have
    // stored anything.
    EXPECT_EQ(configuration->getObject("engine2d.fps"), nullptr);
    configuration->loadConfigFile(folder.file("config.plist").c_str());
    EXPECT_EQ(configuration->getNumber("engine2d.fps", 60.0), 30.0);
    EXPECT_TRUE(configuration->getBool("engine2d.display_fps", false));
}

class ConfigurationGLTest : public engine2d_test::GLTest
{
protected:
    void TearDown() override
    {
        // The purges run while the GL fixture is still up, before its own teardown.
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        GLTest::TearDown();
    }
};

TEST_F(ConfigurationGLTest, GathersTheContextsCapabilitiesWithoutLeavingAnError)
{
    // Starts from an ungathered configuration, so the values below come from this call.
    SGConfiguration::purgeConfiguration();
    SGConfiguration* configuration = SGConfiguration::sharedConfiguration();
    configuration->gatherGPUInfo();
    // Asking for a value the context does not know would leave an error flag behind, which a later
    // and unrelated glGetError would then report.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GE(configuration->getMaxTextureSize(), 2048);
    // GL ES 2.0 guarantees at least 8 texture units.
    EXPECT_GE(configuration->getMaxTextureUnits(), 8);
    EXPECT_TRUE(configuration->supportsNPOT());
    // The default of -1 tells a missing key from a real answer of 0, which is allowed.
    EXPECT_GE(configuration->getNumber("gl.max_samples_allowed", -1.0), 0.0);
    EXPECT_STRNE(configuration->getCString("gl.renderer", ""), "");
    // The getter and the stored key must give the same number.
    EXPECT_EQ(configuration->getNumber("gl.max_texture_size", 0.0),
              configuration->getMaxTextureSize());
    // Extensions are matched as substrings of the driver's text.
    EXPECT_TRUE(configuration->checkForGLExtension("GL_"));
    EXPECT_FALSE(configuration->checkForGLExtension("GL_NO_SUCH_EXTENSION_ANYWHERE"));
}

TEST(Camera, RebuildsItsMatrixOnlyAfterASetter)
{
    // The matrix stacks are global; freeing them here and at the end keeps this test apart from
    // the others.
    matrixStackFreeAll();
    SGCamera camera;
    // Set to 1 so that the values read back must have been written by getEyeXYZ.
    float x = 1.0f;
    float y = 1.0f;
    float z = 1.0f;
    camera.getEyeXYZ(&x, &y, &z);
    // The eye starts a tiny step off the plane, not on it: an eye placed at its own centre would
    // have no viewing direction.
    EXPECT_EQ(z, FLT_EPSILON);
    EXPECT_EQ(SGCamera::getZEye(), FLT_EPSILON);
    EXPECT_FALSE(camera.isDirty());

    // A clean camera multiplies by the identity.
    matrixStackSetMode(kMatrixModeModelView);
    matrixStackLoadIdentity();
    camera.locate();
    Mat4 top;
    matrixStackGet(kMatrixModeModelView, &top);
    // Matrices are stored by column, so elements 12, 13 and 14 hold the translation.
    EXPECT_EQ(top.m[12], 0.0f);

    // Eye at (10, 0, 1) looking at (10, 0, 0): a translation by −10 on x and −1 on z, applied
    // twice by two locate calls.
    camera.setEyeXYZ(10.0f, 0.0f, 1.0f);
    camera.setCenterXYZ(10.0f, 0.0f, 0.0f);
    EXPECT_TRUE(camera.isDirty());
    // Rebuilds the matrix and clears the dirty flag. The second locate reuses that matrix, and
    // since each call multiplies onto the stack, x goes to -10 and then to -20.
    camera.locate();
    EXPECT_FALSE(camera.isDirty());
    camera.locate();
    matrixStackGet(kMatrixModeModelView, &top);
    EXPECT_NEAR(top.m[12], -20.0f, 1e-5f);
    EXPECT_NEAR(top.m[14], -2.0f, 1e-5f);

    // Puts the eye back to its start and leaves the camera clean, so the next locate would not
    // shift anything.
    camera.restore();
    camera.getEyeXYZ(&x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, FLT_EPSILON);
    EXPECT_FALSE(camera.isDirty());
    matrixStackFreeAll();
}

} // namespace
