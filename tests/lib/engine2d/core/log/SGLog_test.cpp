/*
 * Checks how log calls are formatted, cut and spread over standard output, standard error and the
 * log sink. Each test captures the streams, logs, and compares whole texts, while file logging
 * shows what the sink was handed. The console adds a prefix that the sink's copy lacks, so the two
 * are compared with different texts.
 */
#include "core/log/SGLog.h"

#include "core/log/DebugLogSink.h"
#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using engine2d::SGDescribeFileError;
using engine2d::SGLogError;
using engine2d::SGLogInfo;
using engine2d::SGLogLoadFailure;
using engine2d::SGLogWarning;
using engine2d::SGLuaLog;
using engine2d::test::FileUtilsFixture;

namespace
{

// Lines go to "qdebug.log" too, so the tests see what the sink received.
class SGLogTest : public FileUtilsFixture
{
protected:
    // The log file goes into the writable folder of the base fixture, so that has to be set up
    // before file logging is turned on.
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
    SGLogInfo("value %d of %s", 7, "seven");
    SGLogInfo("%s", std::string(20000, 'x').c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string first = "Engine2d: value 7 of seven\n";
    ASSERT_EQ(out.substr(0, first.size()), first);
    // The formatting limit counts the terminator.
    EXPECT_EQ(out.size(), first.size() + 10 + 16383 + 1);
    EXPECT_EQ(sinkText(), "value 7 of seven\n" + std::string(16383, 'x') + "\n");
}

TEST_F(SGLogTest, ScriptTextsAboveSixtyFourKilobytesAreCut)
{
    // Exactly at the limit for script texts, and printed whole. It is far longer than the 16383
    // characters the formatted calls allow.
    const std::string longest(65536, 'a');
    testing::internal::CaptureStdout();
    SGLuaLog(longest.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine2d: " + longest + "\n");

    // One character over the limit: 16384 + 49153 = 65537. The change of letter sits where the cut
    // must fall, so a single c in the output would show a cut in the wrong place.
    const std::string tooLong = std::string(16384, 'b') + std::string(49153, 'c');
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SGLuaLog(tooLong.c_str());
    // The warning reaches standard error too; the text, information, does not.
    const std::string warning =
        "Engine2d: [WARNING] log too long, max size is 16.00KB, actual size is 64.00KB\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), warning);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Engine2d: " + warning + std::string(16384, 'b') + "\n");
    // The sink does not get the shortened text but a fixed warning in its place, and that one
    // carries the prefix as part of its own text.
    EXPECT_EQ(sinkText(), longest + "\nEngine2d: [WARNING] log too long!!!!!!!!!!!!!!!!!!!!!!!\n");

    testing::internal::CaptureStdout();
    // A null text counts as an empty one and still prints a prefixed line.
    SGLuaLog(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine2d: \n");
}

// Standard error gets a line by its level alone: no word of the text moves it there or keeps
// it away.
TEST_F(SGLogTest, StandardErrorGetsErrorsAndWarningsByTheirLevelAlone)
{
    using LogFunction = void (*)(const char*, ...);
    struct Case
    {
        LogFunction log;
        const char* text;
        bool isOnStandardError;
    };
    // Information lines are full of words like error and cannot, while the error lines do without
    // them, so a choice made by searching the text would fail here. The empty warning has no text
    // to go by at all.
    const Case cases[] = {
        {SGLogInfo, "writable folder /home/u/w-errors/warning-cannot/ is used", false},
        {SGLogInfo, "an error, a warning: cannot load, failed, refused, not found", false},
        {SGLogInfo, "GL view: frame 32x24", false},
        {SGLogError, "SGParticleSystem fx/a.plist: unknown emitterType 7", true},
        {SGLogError, "pak diff u.diff: SHA-256 ab differs from the expected cd", true},
        {SGLogWarning, "bitmap font f.fnt: glyph id 70000 is not a 16-bit code; line skipped",
         true},
        {SGLogWarning, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        c.log("%s", c.text);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = std::string("Engine2d: ") + c.text + "\n";
        // Standard output receives the line at each level; standard error gets a copy of errors
        // and warnings.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
        EXPECT_EQ(err, c.isOnStandardError ? line : "");
    }

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SGLuaLog("script error in a print is still a print");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Engine2d: script error in a print is still a print\n");
    // The sink is fed regardless of level, so an error logged in the loop must be in the file as
    // well.
    EXPECT_NE(sinkText().find("unknown emitterType 7\n"), std::string::npos);
}

TEST_F(SGLogTest, LoadFailuresReachStandardErrorOncePerReaderPathAndCause)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SGLogError("%s", "plain words");
    // The same failure three times, as from a reader asked again each frame, gives one line. The
    // calls after the loop change the cause, the path and the reader in turn, and each change
    // earns a line of its own.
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
    // A missing file is described in the log's own words, while the second code gets the text of
    // the system.
    EXPECT_EQ(SGDescribeFileError(ENOENT), "not found");
    EXPECT_EQ(SGDescribeFileError(EACCES), "Permission denied");
}

} // namespace
