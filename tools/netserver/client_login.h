#pragma once

#include "netserver/test_protocol.h"

#include <chrono>
#include <string>

namespace aio
{
class ConnectManager;
}

namespace netserver
{

// The client's side of the test server's frames, over the client's session manager (its
// current session), as the scripts drive it. For C++ tests and benchmarks.

// Queues the frame for the current session.
void sendFrame(aio::ConnectManager& manager, const Frame& frame);
// Waits for the next frame of the current session. False on time-out, when the session
// ended, or for a malformed frame.
bool receiveFrame(aio::ConnectManager& manager, Frame& frame, std::chrono::milliseconds timeout);
// Answers the challenge, switches the session's security, and waits for kLoginOk. Returns
// an empty text on success, else what went wrong.
std::string loginClient(aio::ConnectManager& manager, std::chrono::milliseconds timeout);

} // namespace netserver
