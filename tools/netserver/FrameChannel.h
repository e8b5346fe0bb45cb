#pragma once

#include "netserver/test_protocol.h"

#include "net/Octets.h"
#include "net/security/Security.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace netserver
{

// The server's end of one accepted connection: frames in and out through the server's own
// input and output transforms. Every wait ends at the deadline or at a stop, so a
// misbehaving client can never hold the server: reads block on the socket until its receive
// time-out (the deadline), and a stop shuts the socket down after making the stop descriptor
// readable; writes wait in a poll that watches the stop descriptor.
class FrameChannel
{
public:
    using Clock = std::chrono::steady_clock;

    // Takes ownership of the socket, a blocking one.
    FrameChannel(int socket, int stopDescriptor, Clock::time_point deadline);
    ~FrameChannel();

    // Waits for the next whole frame. False at the peer's close, the deadline, a stop or
    // an error; see peerClosed and error.
    bool readFrame(Frame& frame);
    // Reads and counts frames until the peer closes. False when it did not close.
    bool readUntilClosed();
    // Sends the bytes through the output transform, in writes of chunkBytes (0: of up to
    // 64 KiB), each made as soon as the transform has filled it.
    bool writeBytes(const GNET::Octets& bytes, size_t chunkBytes = 0);
    bool writeFrame(const Frame& frame, size_t chunkBytes = 0);

    // The new input transform also applies to the clear bytes still buffered, which is
    // right when it replaces the identity: they arrived after the peer switched.
    void setInputSecurity(GNET::Security::Pointer security);
    void setOutputSecurity(GNET::Security::Pointer security);
    // Starts the frame counters afresh (after the login).
    void resetCounters();
    // Adds the time spent in the transforms and in framing (not in waits or system calls)
    // to the count, each frame's before its last send; the count must outlive the channel.
    void countCodecTime(std::atomic<uint64_t>& nanoseconds);

    bool peerClosed() const
    {
        return m_peerClosed;
    }
    const std::string& error() const
    {
        return m_error;
    }
    // Frames read, the bytes of their payloads, and the FNV-1a hash of those bytes in order.
    uint64_t framesReceived() const
    {
        return m_framesReceived;
    }
    uint64_t payloadBytes() const
    {
        return m_payloadBytes;
    }
    uint64_t payloadHash() const;

private:
    class ChunkedSender;

    // Reads what is there into the clear buffer; false when nothing more can come.
    bool receive();
    bool isStopped() const;
    // Waits until the socket is ready for the events; false at the deadline or a stop.
    bool waitFor(short events);
    bool fail(const std::string& text);
    // Decodes the next frame from the clear buffer, timed.
    bool decodeNext(Frame& frame);
    // Transforms the bytes (where they lie, when the transform allows) and sends the result.
    bool transformAndSend(GNET::Octets& bytes, size_t chunkBytes);
    // Sends every byte, waiting for room; false at the deadline, a stop or an error.
    bool sendAll(const unsigned char* data, size_t size);
    void addCodecTime(Clock::duration time);

    int m_socket;
    int m_stopDescriptor;
    Clock::time_point m_deadline;
    GNET::Security::Pointer m_inputSecurity;
    GNET::Security::Pointer m_outputSecurity;
    GNET::Octets m_clear;
    // The frame being sent, kept from frame to frame so that its room is allocated once.
    GNET::Octets m_outgoing;
    bool m_peerClosed;
    std::string m_error;
    uint64_t m_framesReceived;
    uint64_t m_payloadBytes;
    // The hash of the payloads before m_unhashed, the last frame's payload.
    uint64_t m_hash;
    GNET::Octets m_unhashed;
    std::atomic<uint64_t>* m_codecNanoseconds;
};

// The FNV-1a hash the channel keeps: for frames received in order it equals the hash of
// their payloads laid end to end.
uint64_t payloadHash(const GNET::Octets& payload);

} // namespace netserver
