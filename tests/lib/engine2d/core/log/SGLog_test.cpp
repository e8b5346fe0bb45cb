#include "core/log/SGLog.h"

#include "core/log/DebugLogSink.h"
#include "lib/engine2d/core/platform/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using engine2d::SGDescribeFileError;
using engine2d::SGLogError;
using engine2d::SGLogFormat;
using engine2d::SGLogLoadFailure;
using engine2d::SGLuaLog;
using engine2d::test::FileUtilsFixture;

namespace
{

// Lines go to "qdebug.log" too, so the tests see what the sink received.
class SGLogTest : public FileUtilsFixture
{
protected:
    void SetUp() override
    {
        FileUtilsFixture::SetUp();
        engine2d::DebugLogSink::getInstance()->setWriteToFile(true);
    }

    std::string sinkText() const
    {
        return readText("writable/qdebug.log");
    }
};

TEST_F(SGLogTest, PrefixesAndCutsLongLines)
{
    testing::internal::CaptureStdout();
    SGLogFormat("value %d of %s", 7, "seven");
    SGLogFormat("%s", std::string(20000, 'x').c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string first = "Engine2d: value 7 of seven\n";
    ASSERT_EQ(out.substr(0, first.size()), first);
    // The formatting limit counts the terminator.
    EXPECT_EQ(out.size(), first.size() + 10 + 16383 + 1);
    EXPECT_EQ(sinkText(), "value 7 of seven\n" + std::string(16383, 'x') + "\n");
}

TEST_F(SGLogTest, ScriptTextsAboveSixtyFourKilobytesAreCut)
{
    const std::string longest(65536, 'a');
    testing::internal::CaptureStdout();
    SGLuaLog(longest.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine2d: " + longest + "\n");

    const std::string tooLong = std::string(16384, 'b') + std::string(49153, 'c');
    testing::internal::CaptureStdout();
    SGLuaLog(tooLong.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Engine2d: Engine2d: [WARNING] log too long, max size is 16.00KB, actual size is "
              "64.00KB\n" +
                  std::string(16384, 'b') + "\n");
    EXPECT_EQ(sinkText(), longest + "\nEngine2d: [WARNING] log too long!!!!!!!!!!!!!!!!!!!!!!!\n");

    testing::internal::CaptureStdout();
    SGLuaLog(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine2d: \n");
}

TEST_F(SGLogTest, ErrorsAndWarningsReachStandardErrorToo)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SGLogFormat("pak %s did not open (code %d)", "a.pak", 2);
    SGLogFormat("GL view: frame %dx%d", 32, 24);
    SGLuaLog("script error in a print is still a print");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "Engine2d: pak a.pak did not open (code 2)\n");
    EXPECT_EQ(out, "Engine2d: pak a.pak did not open (code 2)\nEngine2d: GL view: frame 32x24\n"
                   "Engine2d: script error in a print is still a print\n");
}

TEST_F(SGLogTest, LoadFailuresReachStandardErrorOncePerReaderPathAndCause)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SGLogError("%s", "plain words");
    for (int frame = 0; frame < 3; ++frame)
    {
        SGLogLoadFailure("texture", "res/a.png", "not found");
    }
    SGLogLoadFailure("texture", "res/a.png", "not a PNG");
    SGLogLoadFailure("texture", "res/b.png", "not found");
    SGLogLoadFailure("font", "res/a.png", "not found");
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "Engine2d: plain words\n"
                   "Engine2d: texture: cannot load \"res/a.png\": not found\n"
                   "Engine2d: texture: cannot load \"res/a.png\": not a PNG\n"
                   "Engine2d: texture: cannot load \"res/b.png\": not found\n"
                   "Engine2d: font: cannot load \"res/a.png\": not found\n");
    EXPECT_EQ(SGDescribeFileError(ENOENT), "not found");
    EXPECT_EQ(SGDescribeFileError(EACCES), "Permission denied");
}

} // namespace
