#pragma once

#include "netserver/test_protocol.h"

#include "net/Octets.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace netserver
{

class FrameChannel;

// A game server of our own for tests, benchmarks and the sample bundle: it listens on the
// loopback address, plays one scenario for each accepted connection on its own thread,
// and stops by itself when the connections are served or the time limit has passed.
class TestServer
{
public:
    enum class Mode
    {
        // Answers kEcho frames, counts the others, until the client closes.
        kEcho,
        // Closes each connection as soon as it is accepted.
        kCloseAtOnce,
        // Reads nothing until resumeReading, then behaves as kEcho.
        kStopReading,
        // Announces a frame of oversizedBytes and waits for the client to close.
        kOversizedFrame,
        // After the login, sends bytes that are enciphered but are no valid compressed data
        // (kLoginOk is not sent), then waits for the client to close.
        kCorruptCompressed,
    };

    struct Options
    {
        Mode mode = Mode::kEcho;
        // Run the login exchange first, with these connect octets.
        bool login = false;
        GNET::Octets first;
        GNET::Octets second;
        // Sent after the accept (and the login), in writes of writeChunkBytes (0: of up to
        // 64 KiB); with 1 every byte goes in a write of its own.
        std::vector<Frame> greeting;
        size_t writeChunkBytes = 0;
        // Send the whole greeting in one write instead.
        bool coalesceGreeting = false;
        // SO_RCVBUF of the accepted sockets (0: the system's).
        int receiveBufferBytes = 0;
        uint32_t oversizedBytes = 0xFFFFFFF0u;
        int connections = 1;
        // Listen on ::1 instead of 127.0.0.1.
        bool ipv6 = false;
        // 0: an ephemeral port.
        uint16_t port = 0;
        std::chrono::milliseconds timeLimit{10000};
    };

    // What the server saw, over all connections.
    struct Report
    {
        int accepted = 0;
        bool loggedIn = false;
        bool peerClosed = false;
        uint64_t framesReceived = 0;
        uint64_t payloadBytes = 0;
        // FNV-1a over the received payloads laid end to end (payloadHash).
        uint64_t payloadHash = 0;
        std::string error;
    };

    explicit TestServer(Options options);
    // Stops the server and waits for its thread.
    ~TestServer();

    // Listens and starts serving. False (logged to standard error) when it cannot listen.
    bool start();
    uint16_t getPort() const
    {
        return m_port;
    }
    // Lets a kStopReading scenario go on.
    void resumeReading();
    // Waits for the scenario to end by itself (bounded by the time limit) and reports.
    Report wait();
    // Ends the scenario now.
    void stop();
    // Nanoseconds the server has spent transforming and framing what it read and wrote (not
    // waiting or in system calls), over all connections; a reply's share is counted before
    // it is written. For benchmarks.
    uint64_t getCodecNanoseconds() const
    {
        return m_codecNanoseconds.load();
    }

    // A loopback port on which nothing listens.
    static uint16_t unusedPort();

private:
    void serve();
    void serveConnection(int socket);
    bool login(FrameChannel& channel);
    bool echo(FrameChannel& channel);
    bool waitForResume();
    void record(const FrameChannel& channel, const std::string& error);
    // The socket being served (-1: none), which a stop shuts down to end a blocking read.
    void setServedSocket(int socket);

    Options m_options;
    int m_listener;
    uint16_t m_port;
    // Control pipes, never drained: once written they stay readable.
    int m_stopPipe[2];
    int m_resumePipe[2];
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
    std::mutex m_reportLock;
    Report m_report;
    std::atomic<uint64_t> m_codecNanoseconds{0};
    std::mutex m_servedLock;
    int m_servedSocket = -1;
    bool m_isStopped = false;
};

} // namespace netserver
