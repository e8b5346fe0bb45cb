#include "net/poll/PollIO.h"

#include "net/poll/PollControl.h"

#include "core/log/SGLog.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace GNET
{

// The process-wide poll state. It is built on first use and never destroyed, so a network
// thread still running at exit never meets a destroyed engine. poll() stands in for select():
// the same cycle, with no limit on descriptor numbers.
class PollEngine
{
public:
    static PollEngine& Instance()
    {
        static PollEngine* engine = new PollEngine();
        return *engine;
    }

    void RegisterIO(PollIO* io, bool read, bool write)
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        m_registrations[io->m_descriptor] = io;
        io->m_newEvent |= (read ? PollIO::kReadable : 0) | (write ? PollIO::kWritable : 0);
        // A registered object counts as pending until it is loaded, so a permit or a close
        // before the next cycle adds to its first mask instead of replacing it.
        WakeUpEventSet(io);
    }

    void Permit(PollIO* io, uint32_t bit)
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        if (IsClosed(io))
        {
            return;
        }
        if (io->m_updated)
        {
            io->m_newEvent |= bit;
            return;
        }
        if ((io->m_event & bit) != 0)
        {
            return;
        }
        io->m_newEvent = io->m_event | bit;
        WakeUpEventSet(io);
    }

    void Forbid(PollIO* io, uint32_t bit)
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        if (IsClosed(io))
        {
            return;
        }
        if (io->m_updated)
        {
            io->m_newEvent &= ~bit;
            return;
        }
        if ((io->m_event & bit) == 0)
        {
            return;
        }
        io->m_newEvent = io->m_event & ~bit;
        WakeUpEventSet(io);
    }

    void Close(PollIO* io)
    {
        std::lock_guard<std::mutex> lock(m_eventLock);
        if (IsClosed(io))
        {
            return;
        }
        io->m_newEvent |= PollIO::kClose;
        WakeUpEventSet(io);
    }

    void Prepare()
    {
        std::lock_guard<std::mutex> lock(m_pollLock);
        Initialise();
    }

    void Poll(int timeoutMs)
    {
        std::lock_guard<std::mutex> lock(m_pollLock);
        Initialise();
        UpdateEventMap(true);
        if (!m_writers.empty())
        {
            WriteAtOnce();
            // What the writers changed (a finished write stops its write events) is in
            // effect before the wait.
            UpdateEventMap(false);
        }
        CollectCandidates();
        const int ready =
            ::poll(m_candidates.data(), m_candidates.size(), timeoutMs < 0 ? -1 : timeoutMs);
        const int error = errno;
        m_waiting.store(false);
        if (ready < 0 && error != EINTR)
        {
            engine2d::SGLogError("poll: poll over %zu descriptors failed: %s", m_candidates.size(),
                                  std::strerror(error));
        }
        if (ready > 0)
        {
            for (size_t i = 0; i < m_candidates.size(); ++i)
            {
                TriggerEvent(m_candidates[i], m_candidateObjects[i]);
            }
        }
    }

    void WakeUp()
    {
        if (m_waiting.exchange(false))
        {
            Signal();
        }
    }

    void ForceWakeUp()
    {
        m_waiting.store(false);
        Signal();
    }

    uint64_t WakeUpCount() const
    {
        return m_wakeUps.load();
    }

    bool IsWaiting() const
    {
        return m_waiting.load();
    }

private:
    PollEngine() = default;

    // Poll lock held.
    void Initialise()
    {
        if (m_initialised)
        {
            return;
        }
        // Writing to a socket the peer has closed then fails with EPIPE instead of ending
        // the process.
        std::signal(SIGPIPE, SIG_IGN);
        m_initialised = true;
        m_control.store(PollControl::Init());
    }

    static bool IsClosed(const PollIO* io)
    {
        return ((io->m_event | io->m_newEvent) & PollIO::kClose) != 0;
    }

    // Event lock held.
    void WakeUpEventSet(PollIO* io)
    {
        if (!io->m_updated)
        {
            io->m_updated = true;
            m_wakeUpSet.push_back(io);
        }
        WakeUp();
    }

    void Signal()
    {
        PollControl* control = m_control.load();
        if (control != nullptr && control->Signal())
        {
            m_wakeUps.fetch_add(1);
        }
    }

    // Loads the pending event changes. With mayWriteAtOnce, descriptors that may write
    // without waiting and have just been permitted to write are gathered in m_writers; the
    // thread counts as waiting (event changes must signal it) only when there are none.
    void UpdateEventMap(bool mayWriteAtOnce)
    {
        {
            std::lock_guard<std::mutex> lock(m_eventLock);
            for (const auto& entry : m_registrations)
            {
                m_descriptors[entry.first] = entry.second;
            }
            m_registrations.clear();
            m_loading.swap(m_wakeUpSet);
            for (PollIO* io : m_loading)
            {
                const uint32_t granted = io->m_newEvent & ~io->m_event;
                io->m_updated = false;
                io->m_event = io->m_newEvent;
                io->m_newEvent = 0;
                if (mayWriteAtOnce && (granted & PollIO::kWritable) != 0 &&
                    (io->m_event & PollIO::kClose) == 0 && io->WritesWithoutWaiting())
                {
                    m_writers.push_back(io);
                }
            }
            if (m_writers.empty())
            {
                m_waiting.store(true);
            }
        }
        for (PollIO* io : m_loading)
        {
            LoadEvent(io);
        }
        m_loading.clear();
    }

    void LoadEvent(PollIO* io)
    {
        if ((io->m_event & PollIO::kClose) == 0)
        {
            return;
        }
        const auto found = m_descriptors.find(io->m_descriptor);
        if (found != m_descriptors.end() && found->second == io)
        {
            m_descriptors.erase(found);
        }
        // The destructor may register a successor on the same descriptor (a connected
        // socket); it is entered at the next update.
        delete io;
    }

    // Runs the write handler of each gathered writer as if the poll had found its descriptor
    // writable: a socket mostly has room, and a poll would only cost a call and a cycle. A
    // handler that meets a full socket leaves writing permitted, and the poll waits for it.
    void WriteAtOnce()
    {
        for (PollIO* io : m_writers)
        {
            TriggerEvent(pollfd{io->m_descriptor, POLLOUT, POLLOUT}, io);
        }
        m_writers.clear();
    }

    void CollectCandidates()
    {
        m_candidates.clear();
        m_candidateObjects.clear();
        for (const auto& entry : m_descriptors)
        {
            const uint32_t event = entry.second->m_event;
            const short wanted =
                static_cast<short>(((event & PollIO::kReadable) != 0 ? POLLIN : 0) |
                                   ((event & PollIO::kWritable) != 0 ? POLLOUT : 0));
            if (wanted != 0)
            {
                m_candidates.push_back(pollfd{entry.first, wanted, 0});
                m_candidateObjects.push_back(entry.second);
            }
        }
    }

    // Errors and hang-ups count as ready for whatever the descriptor waits for, as select
    // reports them; the handler's read or write then meets the error.
    void TriggerEvent(const pollfd& candidate, PollIO* io)
    {
        try
        {
            if ((candidate.revents & POLLNVAL) != 0)
            {
                engine2d::SGLogWarning("poll: descriptor %d is not open; dropping it",
                                       candidate.fd);
                Close(io);
                return;
            }
            const short failed = POLLERR | POLLHUP;
            if ((candidate.events & POLLIN) != 0 && (candidate.revents & (POLLIN | failed)) != 0)
            {
                io->PollIn();
            }
            if ((candidate.events & POLLOUT) != 0 && (candidate.revents & (POLLOUT | failed)) != 0)
            {
                io->PollOut();
            }
            io->PollClose();
        }
        catch (const std::exception& e)
        {
            engine2d::SGLogError("poll: handler of descriptor %d failed: %s; closing it",
                                  candidate.fd, e.what());
            Close(io);
        }
    }

    std::mutex m_pollLock;
    std::mutex m_eventLock;
    bool m_initialised = false;
    // Network thread only.
    std::map<int, PollIO*> m_descriptors;
    std::vector<PollIO*> m_loading;
    std::vector<pollfd> m_candidates;
    std::vector<PollIO*> m_candidateObjects;
    std::vector<PollIO*> m_writers;
    // Under the event lock.
    std::map<int, PollIO*> m_registrations;
    std::vector<PollIO*> m_wakeUpSet;
    std::atomic<bool> m_waiting{false};
    std::atomic<PollControl*> m_control{nullptr};
    std::atomic<uint64_t> m_wakeUps{0};
};

PollIO::PollIO(int descriptor)
    : m_event(0), m_newEvent(0), m_updated(false), m_descriptor(descriptor)
{
}

PollIO::~PollIO()
{
    if (m_descriptor != 0)
    {
        ::close(m_descriptor);
    }
}

int PollIO::ReleaseDescriptor()
{
    const int descriptor = m_descriptor;
    m_descriptor = 0;
    return descriptor;
}

void PollIO::PollOut()
{
}

void PollIO::PollClose()
{
}

bool PollIO::WritesWithoutWaiting() const
{
    return false;
}

PollIO* PollIO::Register(std::unique_ptr<PollIO> io, bool read, bool write)
{
    // The engine deletes the object on the network thread when it leaves through Close.
    PollIO* registered = io.release();
    PollEngine::Instance().RegisterIO(registered, read, write);
    return registered;
}

void PollIO::PermitRecv(PollIO* io)
{
    PollEngine::Instance().Permit(io, kReadable);
}

void PollIO::PermitSend(PollIO* io)
{
    PollEngine::Instance().Permit(io, kWritable);
}

void PollIO::ForbidRecv(PollIO* io)
{
    PollEngine::Instance().Forbid(io, kReadable);
}

void PollIO::ForbidSend(PollIO* io)
{
    PollEngine::Instance().Forbid(io, kWritable);
}

void PollIO::Close(PollIO* io)
{
    PollEngine::Instance().Close(io);
}

void PollIO::Poll(int timeoutMs)
{
    PollEngine::Instance().Poll(timeoutMs);
}

void PollIO::WakeUp()
{
    PollEngine::Instance().WakeUp();
}

void PollIO::Prepare()
{
    PollEngine::Instance().Prepare();
}

void PollIO::ForceWakeUp()
{
    PollEngine::Instance().ForceWakeUp();
}

uint64_t PollIO::WakeUpCount()
{
    return PollEngine::Instance().WakeUpCount();
}

bool PollIO::IsWaiting()
{
    return PollEngine::Instance().IsWaiting();
}

} // namespace GNET
