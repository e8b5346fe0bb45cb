#pragma once

#include "net/io/NetIO.h"

namespace GNET
{

struct Connector;

// The connected socket of one session: reads into the session's input buffer, writes its
// output buffer, and closes once a requested close has nothing left to write. Deleting it
// (the poll engine does, after Close) ends the session.
class StreamIO : public NetIO
{
public:
    // Makes the socket non-blocking, ties it to the session and reports the session open.
    StreamIO(int socket, NetSession* session, const Connector& connector);
    ~StreamIO() override;

    void PollIn() override;
    void PollOut() override;
    void PollClose() override;
};

} // namespace GNET
