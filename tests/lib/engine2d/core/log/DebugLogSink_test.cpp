/*
 * Checks the two extra outputs of the shared log sink, an on-screen label and a file. A factory
 * given to the sink hands out fake labels that write down what happens to them in a record owned
 * by the fixture. Logging only stores lines; the label receives its text when the overlay is
 * visited, so a test has to log, visit and then compare.
 */
#include "core/log/DebugLogSink.h"

#include "core/log/SGLog.h"
#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine2d::DebugLogSink;
using engine2d::SGLogInfo;
using engine2d::test::FileUtilsFixture;

namespace
{

// What the fake labels saw, shared with the test after the label is gone.
struct LabelRecord
{
    int created = 0;
    int destroyed = 0;
    int visits = 0;
    std::string text;
    // One entry for each setString() call, so its size also tells how often the text was set.
    std::vector<std::thread::id> setterThreads;
};

class FakeLabel : public DebugLogSink::OverlayLabel
{
public:
    // Clearing the text lets a test tell a new, still empty label from the one before it; the
    // counters run on over all labels.
    explicit FakeLabel(LabelRecord& record) : m_record(record)
    {
        ++m_record.created;
        m_record.text.clear();
    }

    ~FakeLabel() override
    {
        ++m_record.destroyed;
    }

    void setString(const std::string& text) override
    {
        m_record.text = text;
        m_record.setterThreads.push_back(std::this_thread::get_id());
    }

    void visit() override
    {
        ++m_record.visits;
    }

private:
    // Refers to the fixture's record, which has to live longer than the label because the
    // destructor still writes to it.
    LabelRecord& m_record;
};

class DebugLogSinkTest : public FileUtilsFixture
{
protected:
    void SetUp() override
    {
        FileUtilsFixture::SetUp();
        m_sink = DebugLogSink::getInstance();
        // The sink is shared and keeps a factory that points into this fixture, so neither the
        // factory nor its labels may be used once the fixture is gone.
        m_sink->setOverlayLabelFactory([this]() { return std::make_unique<FakeLabel>(m_label); });
        // Keeps the logged lines out of the test output. GoogleTest allows one capture of standard
        // output at a time, so TearDown has to end this one.
        testing::internal::CaptureStdout();
    }

    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        FileUtilsFixture::TearDown();
    }

    DebugLogSink* m_sink = nullptr;
    LabelRecord m_label;
};

// Puts a newline between the lines but none after the last, which is how the overlay text is laid
// out.
std::string linesFrom(int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i)
    {
        text += (i > first ? "\n" : "") + std::string("line ") + std::to_string(i);
    }
    return text;
}

TEST_F(DebugLogSinkTest, OverlayShowsTheLastTwentyLines)
{
    SGLogInfo("before the overlay"); // not kept
    m_sink->setPrintToLabel(true);
    m_sink->setPrintToLabel(true);
    EXPECT_EQ(m_label.created, 1);
    for (int i = 1; i <= 21; ++i)
    {
        SGLogInfo("line %d", i);
    }
    EXPECT_EQ(m_label.text, ""); // the label is set when the overlay is drawn
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.text, linesFrom(2, 21));
    EXPECT_EQ(m_label.visits, 1);
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.setterThreads.size(), 1u); // unchanged lines are not set again

    // Off removes the label and keeps the lines; on again starts an empty label, and the next
    // line brings the kept ones back.
    m_sink->setPrintToLabel(false);
    EXPECT_EQ(m_label.destroyed, 1);
    SGLogInfo("while off"); // not kept
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.visits, 2);
    m_sink->setPrintToLabel(true);
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.text, "");
    SGLogInfo("line 22");
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.text, linesFrom(3, 22));
}

TEST_F(DebugLogSinkTest, LinesFromOtherThreadsShowAtTheNextVisit)
{
    m_sink->setPrintToLabel(true);
    std::thread worker(
        []()
        {
            for (int i = 1; i <= 3; ++i)
            {
                SGLogInfo("line %d", i);
            }
        });
    // Joined first, so all three lines are in the sink when the checks run. The label is still
    // untouched, and the visit sets it once, on the visiting thread.
    worker.join();
    EXPECT_TRUE(m_label.setterThreads.empty());
    m_sink->visitOverlay();
    EXPECT_EQ(m_label.text, linesFrom(1, 3));
    ASSERT_EQ(m_label.setterThreads.size(), 1u);
    EXPECT_EQ(m_label.setterThreads[0], std::this_thread::get_id());
}

TEST_F(DebugLogSinkTest, WithoutALabelNothingIsKept)
{
    m_sink->setOverlayLabelFactory(nullptr);
    m_sink->setPrintToLabel(true);
    SGLogInfo("line 1");
    m_sink->visitOverlay();
    EXPECT_EQ(m_sink->getOverlayText(), "");
    EXPECT_EQ(m_label.created, 0);
}

TEST_F(DebugLogSinkTest, FileLoggingTruncatesAndFlushesEachLine)
{
    writeText("writable/qdebug.log", "from an earlier run\n");
    m_sink->setWriteToFile(true);
    EXPECT_TRUE(m_sink->isWritingToFile());
    SGLogInfo("first %s", "line");
    EXPECT_EQ(readText("writable/qdebug.log"), "first line\n"); // flushed while still open

    m_sink->setWriteToFile(true); // keeps the open file
    // Had the repeated call opened the file anew, it would have been emptied and the first line
    // lost.
    engine2d::SGLuaLog("second line");
    m_sink->setWriteToFile(false);
    SGLogInfo("not written");
    EXPECT_EQ(readText("writable/qdebug.log"), "first line\nsecond line\n");
}

TEST_F(DebugLogSinkTest, AFolderThatCannotHoldTheFileLeavesFileLoggingOff)
{
    // The folder is not there, so the file cannot be opened. The sink then reports file logging as
    // off although it was asked for, and logging goes on.
    m_fileUtils->setWritablePath(m_folder.file("missing/").c_str());
    m_sink->setWriteToFile(true);
    EXPECT_FALSE(m_sink->isWritingToFile());
    SGLogInfo("still printed");
}

} // namespace
