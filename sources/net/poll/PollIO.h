#pragma once

#include <cstdint>
#include <memory>

namespace GNET
{

// A non-blocking descriptor watched by the network thread, and the process-wide poll engine
// that drives every one of them. Any thread may change what a descriptor waits for; the
// changes are collected under the event lock and applied by the network thread before its
// next poll, which a signal of the wake-up event counter cuts short. A registered object is
// owned by the engine: it leaves only through Close and is deleted on the network thread.
class PollIO
{
public:
    static constexpr uint32_t kReadable = 1;
    static constexpr uint32_t kWritable = 4;
    static constexpr uint32_t kClose = 0x80000000u;

    // Called on the network thread when the descriptor is readable (or has an error).
    virtual void PollIn() = 0;
    // Called on the network thread when the descriptor is writable (or has an error).
    virtual void PollOut();
    // Called for every watched descriptor after each cycle in which anything was ready.
    virtual void PollClose();
    // True when PollOut may run as soon as writing is permitted, before any poll has found
    // the descriptor writable; PollOut then meets a full descriptor itself and leaves writing
    // permitted, and only then is the descriptor polled for room. PollClose follows it.
    virtual bool WritesWithoutWaiting() const;
    // Closes the descriptor unless it is 0.
    virtual ~PollIO();

    int GetDescriptor() const
    {
        return m_descriptor;
    }

    // Hands the object to the engine, which owns it from now on; it is watched from the next
    // cycle. Returns it.
    static PollIO* Register(std::unique_ptr<PollIO> io, bool read, bool write);
    static void PermitRecv(PollIO* io);
    static void PermitSend(PollIO* io);
    static void ForbidRecv(PollIO* io);
    static void ForbidSend(PollIO* io);
    // Removes and deletes the object at the next cycle. A closed object takes no further
    // event changes, so a late permit from another thread cannot revive it.
    static void Close(PollIO* io);

    // One cycle of the network thread: apply the pending changes (running the write handler
    // of each descriptor that writes without waiting and has just been permitted to write),
    // wait up to timeoutMs for readiness (forever when negative), and run the handlers of the
    // ready descriptors.
    static void Poll(int timeoutMs);
    // Ends a pending wait when the network thread is waiting; at most one signal per cycle.
    static void WakeUp();
    // Signals whether or not the network thread is waiting yet: for work that is not an event
    // change, such as a queued task, which the next cycle must not sleep on. No signal is
    // written while one is still pending.
    static void ForceWakeUp();
    // Makes the wake-up event counter ahead of the first cycle, so that a wake-up signalled
    // before the network thread first polls is not lost (it would sleep through a whole
    // time-out). Only while no network thread runs.
    static void Prepare();
    // How many wake-up signals were written since the process started, and whether the
    // network thread waits in a poll that an event change must cut short (diagnostics).
    static uint64_t WakeUpCount();
    static bool IsWaiting();

protected:
    explicit PollIO(int descriptor);
    // Gives up the descriptor so that the destructor does not close it.
    int ReleaseDescriptor();

private:
    friend class PollEngine;

    PollIO(const PollIO&) = delete;
    PollIO& operator=(const PollIO&) = delete;

    // Event masks: in effect, and requested since the last update (both under the event
    // lock, except that the network thread reads m_event on its own).
    uint32_t m_event;
    uint32_t m_newEvent;
    bool m_updated;
    int m_descriptor;
};

} // namespace GNET
