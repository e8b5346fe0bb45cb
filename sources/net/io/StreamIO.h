#pragma once

#include "net/io/NetIO.h"

#include <cstddef>
#include <memory>

namespace GNET
{

struct Connector;

// The connected socket of one session: hands each read to the session, writes what the
// session gives it, and closes once a requested close has nothing left to write. Deleting it
// (the poll engine does, after Close) ends the session.
class StreamIO : public NetIO
{
public:
    // Makes the socket non-blocking; the socket is closed with the descriptor.
    StreamIO(int socket, std::unique_ptr<NetSession> session);
    // Reports the session open, with its local and peer addresses when they can be read.
    // Throws when the session cannot open; the descriptor then ends without reporting a
    // close.
    void Open(const Connector& connector);
    // Reports the close of a session that opened.
    ~StreamIO() override;

    void PollIn() override;
    void PollOut() override;
    void PollClose() override;
    // A connected socket mostly has room: what the session sends is written in the cycle
    // that takes it, with no poll for room first.
    bool WritesWithoutWaiting() const override;

private:
    // A large message comes in few reads, each a poll cycle.
    static constexpr size_t kReadBytes = 65536;

    bool m_isOpen = false;
    // Bytes of one read; the session transforms them where they lie.
    unsigned char m_readBuffer[kReadBytes];
};

} // namespace GNET
