#include "net/poll/PollIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace GNET
{
namespace
{

// Counts its handler calls; reports its deletion through a flag the test owns.
class CountingIO : public PollIO
{
public:
    CountingIO(int descriptor, bool& deleted) : PollIO(descriptor), m_deleted(deleted)
    {
    }
    ~CountingIO() override
    {
        m_deleted = true;
    }

    void PollIn() override
    {
        char buffer[64];
        (void)!read(GetDescriptor(), buffer, sizeof buffer);
        ++in;
    }
    void PollOut() override
    {
        ++out;
    }
    void PollClose() override
    {
        ++closeChecks;
    }

    int in = 0;
    int out = 0;
    int closeChecks = 0;

private:
    bool& m_deleted;
};

// Writes one byte per call to its descriptor, and stops its write events once a byte went out,
// as a session does once its output is written. It may write before any poll.
class WritingIO : public CountingIO
{
public:
    using CountingIO::CountingIO;

    void PollOut() override
    {
        ++out;
        if (write(GetDescriptor(), "w", 1) == 1)
        {
            ++written;
            ForbidSend(this);
        }
    }
    bool WritesWithoutWaiting() const override
    {
        return true;
    }

    int written = 0;
};

// A pipe whose ends are handed to the poll engine one at a time (it closes what it
// deletes), with a few cycles run first so that earlier wake-up signals are taken.
class PollIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe2(m_ends, O_NONBLOCK | O_CLOEXEC), 0);
        settle();
    }

    void TearDown() override
    {
        for (int end : m_ends)
        {
            if (end >= 0)
            {
                close(end);
            }
        }
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            PollIO::Poll(0);
        }
    }

    // Gives an end of the pipe to the engine, which closes it when it deletes the object.
    CountingIO* registerEnd(int which, bool read, bool write)
    {
        auto io = std::make_unique<CountingIO>(m_ends[which], m_deleted);
        m_ends[which] = -1;
        return static_cast<CountingIO*>(PollIO::Register(std::move(io), read, write));
    }

    void closeAndCollect(CountingIO* io)
    {
        PollIO::Close(io);
        PollIO::Poll(0);
        ASSERT_TRUE(m_deleted);
    }

    int m_ends[2] = {-1, -1};
    bool m_deleted = false;
};

TEST_F(PollIOTest, RunsReadHandlerOnlyWhenReady)
{
    CountingIO* io = registerEnd(0, true, false);
    PollIO::Poll(0);
    PollIO::Poll(0);
    EXPECT_EQ(io->in, 0);

    ASSERT_EQ(write(m_ends[1], "x", 1), 1);
    PollIO::Poll(0);
    EXPECT_EQ(io->in, 1);
    EXPECT_EQ(io->closeChecks, 1);

    // An idle cycle runs no handler at all.
    PollIO::Poll(0);
    EXPECT_EQ(io->in, 1);
    EXPECT_EQ(io->closeChecks, 1);
    closeAndCollect(io);
}

TEST_F(PollIOTest, BatchesEventChangesUntilTheNextCycle)
{
    CountingIO* io = registerEnd(1, false, false);
    PollIO::Poll(0);

    // While another thread waits in a poll, the first change writes the one wake-up signal
    // of the cycle, which ends the wait; the second is merged into the pending change.
    auto waiter = std::async(std::launch::async, [] { PollIO::Poll(10000); });
    for (int turn = 0; turn < 1000000 && !PollIO::IsWaiting(); ++turn)
    {
        std::this_thread::yield();
    }
    ASSERT_TRUE(PollIO::IsWaiting());
    const uint64_t wakeUps = PollIO::WakeUpCount();
    PollIO::PermitSend(io);
    PollIO::PermitSend(io);
    EXPECT_EQ(PollIO::WakeUpCount() - wakeUps, 1u);
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 1);

    PollIO::ForbidSend(io);
    PollIO::PermitSend(io);
    PollIO::ForbidSend(io);
    PollIO::Poll(0);
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 1);
    closeAndCollect(io);
}

TEST_F(PollIOTest, WakeUpsBeforeTheThreadRunsSignalOnce)
{
    const uint64_t wakeUps = PollIO::WakeUpCount();
    PollIO::ForceWakeUp();
    PollIO::ForceWakeUp();
    EXPECT_EQ(PollIO::WakeUpCount() - wakeUps, 1u);
    // Once a cycle has taken the signal, the next wake-up signals again.
    PollIO::Poll(0);
    PollIO::ForceWakeUp();
    EXPECT_EQ(PollIO::WakeUpCount() - wakeUps, 2u);
    PollIO::Poll(0);
}

TEST_F(PollIOTest, PermittedWriterWritesBeforeAnyPollAndWaitsForRoomOnlyWhenFull)
{
    // A full pipe: the first attempt must come from the permit alone, not from a poll.
    while (write(m_ends[1], "f", 1) == 1)
    {
    }
    auto* io = static_cast<WritingIO*>(
        PollIO::Register(std::make_unique<WritingIO>(m_ends[1], m_deleted), false, false));
    m_ends[1] = -1;
    PollIO::Poll(0);

    PollIO::PermitSend(io);
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 1);
    EXPECT_EQ(io->written, 0);
    EXPECT_EQ(io->closeChecks, 1);
    // Still full: the descriptor waits in the poll for room instead of trying again.
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 1);

    char drained[4096];
    while (read(m_ends[0], drained, sizeof drained) > 0)
    {
    }
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 2);
    EXPECT_EQ(io->written, 1);
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 2);

    // With room, the write goes out in the cycle that takes the permit, and stops there.
    PollIO::PermitSend(io);
    PollIO::Poll(0);
    EXPECT_EQ(io->written, 2);
    PollIO::Poll(0);
    EXPECT_EQ(io->out, 3);
    closeAndCollect(io);
}

TEST_F(PollIOTest, ClosedDescriptorIsDeletedWithoutHandlersAndCannotBeRevived)
{
    const int descriptor = m_ends[1];
    CountingIO* io = registerEnd(1, true, true);
    PollIO::Close(io);
    // A late permit from another thread must not put a dying descriptor back.
    PollIO::PermitSend(io);
    PollIO::Poll(0);
    EXPECT_TRUE(m_deleted);
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
}

TEST_F(PollIOTest, WatchesDescriptorsBeyondTheSelectLimit)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const int high = 1500;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= rlim_t(high))
    {
        GTEST_SKIP() << "the descriptor limit is " << limit.rlim_max;
    }
    if (limit.rlim_cur <= rlim_t(high))
    {
        limit.rlim_cur = high + 1;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    ASSERT_EQ(dup2(m_ends[0], high), high);
    close(m_ends[0]);
    m_ends[0] = high;

    CountingIO* io = registerEnd(0, true, false);
    ASSERT_EQ(write(m_ends[1], "x", 1), 1);
    PollIO::Poll(0);
    EXPECT_EQ(io->in, 1);
    closeAndCollect(io);
}

} // namespace
} // namespace GNET
