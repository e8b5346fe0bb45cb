/*
 * Speaks the client's half of the test login over a ConnectManager. Frames are encoded to raw
 * bytes on the way out and decoded from one popped frame on the way in. loginClient relies on a
 * fixed order: challenge, digest in clear, security switch, key exchange, login answer.
 */
#include "netserver/client_login.h"

#include "net/MarshalException.h"
#include "net/OctetsStream.h"
#include "net/session/ConnectManager.h"

namespace netserver
{

void sendFrame(aio::ConnectManager& manager, const Frame& frame)
{
    manager.send(encodeFrame(frame));
}

bool receiveFrame(aio::ConnectManager& manager, Frame& frame, std::chrono::milliseconds timeout)
{
    GNET::Marshal::OctetsStream stream;
    bool received = false;
    manager.waitUntil(
        [&]
        {
            // Popping before asking whether the session is gone still delivers a frame that
            // arrived just ahead of the close.
            received = manager.popFrame(stream);
            return received || manager.isSessionDeleted();
        },
        timeout);
    if (!received)
    {
        return false;
    }
    GNET::Octets bytes = stream.octets();
    // Drops the stream's share of the bytes, so that decodeFrame can erase from them without a
    // copy.
    stream = GNET::Marshal::OctetsStream();
    return decodeFrame(bytes, frame) && bytes.size() == 0;
}

std::string loginClient(aio::ConnectManager& manager, std::chrono::milliseconds timeout)
{
    Frame frame;
    GNET::Octets challenge;
    if (!receiveFrame(manager, frame, timeout) || frame.type != kChallenge ||
        !readOctetsPayload(frame.payload, challenge))
    {
        return "no challenge from the server";
    }
    // The digest is queued before setupSecurityKey because kLogin must travel in clear.
    sendFrame(manager, Frame{kLogin, octetsPayload(manager.sessionDigest(challenge))});
    GNET::Octets nonce;
    if (!manager.setupSecurityKey(challenge, nonce))
    {
        return "the security set-up failed";
    }
    sendFrame(manager, Frame{kKeyExchange, octetsPayload(nonce)});
    if (!receiveFrame(manager, frame, timeout) || frame.type != kLoginOk)
    {
        return "no login answer from the server";
    }
    GNET::Marshal::OctetsStream stream(frame.payload);
    std::string welcome;
    try
    {
        stream >> welcome;
    }
    catch (const GNET::Marshal::Exception&)
    {
        return "malformed login answer";
    }
    return welcome == kWelcomeText ? std::string() : "unexpected login answer: " + welcome;
}

} // namespace netserver
