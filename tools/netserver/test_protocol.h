#pragma once

#include "net/Octets.h"

#include <cstdint>
#include <string>

namespace netserver
{

// The frames our test server speaks. A frame on the wire is a compact type, a compact
// payload size and the payload.
//
// Login: the server sends kChallenge (octets S). The client answers in clear with kLogin
// (octets: HMAC-MD5 under the connect octets' key over S), switches its security with S,
// and sends kKeyExchange (octets R) enciphered. The server then enciphers and compresses
// everything it sends, starting with kLoginOk (a UTF-16 string).
enum FrameType : uint32_t
{
    kChallenge = 1,
    kLogin = 2,
    kKeyExchange = 3,
    kLoginOk = 4,
    // Answered with kEchoReply carrying the same payload.
    kEcho = 10,
    kEchoReply = 11,
    // Taken in and counted, never answered.
    kData = 12,
};

struct Frame
{
    uint32_t type = 0;
    GNET::Octets payload;
};

// The frame's wire bytes.
GNET::Octets encodeFrame(const Frame& frame);
// The same, in place of what out held: a buffer kept for every frame is allocated once.
void encodeFrame(const Frame& frame, GNET::Octets& out);
// Takes one whole frame from the front of bytes. False, with bytes and frame unchanged, while the
// frame is incomplete.
bool decodeFrame(GNET::Octets& bytes, Frame& frame);

// A payload of one length-prefixed octets value, and its reading (false when malformed).
GNET::Octets octetsPayload(const GNET::Octets& value);
bool readOctetsPayload(const GNET::Octets& payload, GNET::Octets& value);

// The greeting text of kLoginOk.
extern const char* const kWelcomeText;

} // namespace netserver
