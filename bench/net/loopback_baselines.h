#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace netserver
{

// A loopback connection to a thread that writes back whatever it reads. Both ends send
// without delay, as the session's sockets do.
class EchoConnection
{
public:
    EchoConnection();
    // Shuts the connection down and waits for the echo thread.
    ~EchoConnection();

    bool isReady() const
    {
        return m_server.joinable();
    }
    // The client's end: blocking.
    int socket() const
    {
        return m_client;
    }

private:
    EchoConnection(const EchoConnection&) = delete;
    EchoConnection& operator=(const EchoConnection&) = delete;

    int m_client = -1;
    std::thread m_server;
};

// The floor of a round trip: a client that writes a message to the echo and reads it back
// whole, on blocking sockets (two threads, two wake-ups per round trip).
class PlainEcho
{
public:
    bool isReady() const
    {
        return m_echo.isReady();
    }
    bool roundTrip(const char* message, size_t size, char* reply);

private:
    EchoConnection m_echo;
};

// The floor of a session's design, with no codec: the caller queues the message and wakes a
// relay thread through an event counter; the relay writes it to the echo at once, waits for
// the reply and hands it back through a condition variable (three threads, four wake-ups).
class RelayTwin
{
public:
    RelayTwin();
    ~RelayTwin();

    bool isReady() const
    {
        return m_relay.joinable();
    }
    bool roundTrip(const char* message, size_t size, char* reply);

private:
    void relay();
    // Relay thread: writes the whole request to the echo. False when the socket failed.
    bool writeRequest(const std::vector<char>& request);

    EchoConnection m_echo;
    int m_wakeUp = -1;
    std::mutex m_lock;
    std::condition_variable m_replied;
    // Under the lock.
    std::vector<char> m_request;
    std::vector<char> m_reply;
    bool m_hasReply = false;
    bool m_isFailed = false;
    bool m_isStopping = false;
    std::thread m_relay;
};

} // namespace netserver
