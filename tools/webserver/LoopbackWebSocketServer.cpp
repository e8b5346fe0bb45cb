/*
 * Serves one WebSocket client at a time, from the upgrade request to the close. serveConnection
 * runs on the listener's thread: it answers the handshake, then loops over sending queued frames,
 * honouring a close request and reading what the client sent. Other threads steer it through
 * setters and the send queue, and collect frames and messages under m_mutex. takeFrame and
 * encodeFrame translate between bytes and frames, and bytes of an unfinished frame wait in a
 * buffer for the next read.
 */
#include "webserver/LoopbackWebSocketServer.h"

#include "webserver/LoopbackChannel.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cctype>
#include <chrono>
#include <thread>

namespace
{

// Longest wait for client data in one turn of the loop, and so about the delay before an idle
// connection notices queued frames, a close request or a stop.
constexpr int kPollMs = 10;
constexpr int kClose = 8;
constexpr int kPing = 9;
constexpr int kPong = 10;
constexpr size_t kMaxFrameBytes = 64u * 1024u * 1024u;

// The name must be given in lower case, as it is looked up in a lower-cased copy. The value is cut
// from the original text, since a key's letter case matters.
std::string headerValue(const std::string& head, const std::string& name)
{
    std::string lowered = head;
    for (char& c : lowered)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t at = lowered.find("\r\n" + name + ":");
    if (at == std::string::npos)
    {
        return "";
    }
    // The 3 covers the leading line break and the colon. An empty value makes start land on the
    // line's own "\r\n", which gives an empty string.
    const size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

// Computes the handshake's proof for the client: the key plus the protocol's fixed suffix, hashed
// with SHA-1 and written in Base64. The 20 digest bytes become 28 characters and a closing zero,
// which fit the 64-byte array.
std::string acceptKey(const std::string& key)
{
    const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    unsigned char encoded[64] = {};
    EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return reinterpret_cast<const char*>(encoded);
}

// Server frames go out unmasked, so the top bit of the length byte stays clear. A final text frame
// (opcode 1) holding "hi" starts with 0x81 0x02.
std::string encodeFrame(int opcode, bool fin, const std::string& payload)
{
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0) | opcode);
    const size_t length = payload.size();
    if (length < 126)
    {
        frame += static_cast<char>(length);
    }
    else if (length < 65536)
    {
        // 126 announces a two-byte length, high byte first: 300 is written as 126, 0x01, 0x2c.
        frame += static_cast<char>(126);
        frame += static_cast<char>(length >> 8);
        frame += static_cast<char>(length & 0xff);
    }
    else
    {
        // 127 announces an eight-byte length, again high byte first.
        frame += static_cast<char>(127);
        for (int shift = 56; shift >= 0; shift -= 8)
        {
            frame += static_cast<char>((length >> shift) & 0xff);
        }
    }
    return frame + payload;
}

// Takes one whole frame off the front of buffer; false while it is incomplete.
bool takeFrame(std::string& buffer, LoopbackWebSocketServer::Frame& frame)
{
    if (buffer.size() < 2)
    {
        return false;
    }
    const auto byte = [&buffer](size_t i) { return static_cast<unsigned char>(buffer[i]); };
    size_t offset = 2;
    // The low seven bits are the length itself up to 125; 126 and 127 say that 2 or 8 length bytes
    // follow.
    uint64_t length = byte(1) & 0x7f;
    if (length == 126 || length == 127)
    {
        const size_t count = length == 126 ? 2 : 8;
        if (buffer.size() < offset + count)
        {
            return false;
        }
        length = 0;
        for (size_t i = 0; i < count; ++i)
        {
            // Builds the number from the high byte down: 0x01 and 0x2c give 1 * 256 + 44 = 300.
            length = (length << 8) | byte(offset + i);
        }
        offset += count;
    }
    const bool masked = (byte(1) & 0x80) != 0;
    const size_t maskOffset = offset;
    offset += masked ? 4 : 0;
    // The size limit is tested first, so the sum of offset and length cannot overflow. Nothing has
    // been removed from buffer yet, so a later call can start over once more bytes are there.
    if (length > kMaxFrameBytes || buffer.size() < offset + length)
    {
        return false;
    }
    frame.fin = (byte(0) & 0x80) != 0;
    frame.opcode = byte(0) & 0x0f;
    frame.payload = buffer.substr(offset, length);
    if (masked)
    {
        for (size_t i = 0; i < frame.payload.size(); ++i)
        {
            // The four mask bytes are used in rotation, and they are read from buffer, so this has
            // to happen before the erase below.
            frame.payload[i] = static_cast<char>(frame.payload[i] ^ buffer[maskOffset + i % 4]);
        }
    }
    buffer.erase(0, offset + length);
    return true;
}

// The status a close frame carries.
int closeStatusOf(const LoopbackWebSocketServer::Frame& frame)
{
    if (frame.payload.size() < 2)
    {
        // 1005 is the protocol's code for a close frame without a status.
        return 1005;
    }
    // The status is sent high byte first: 0x03 0xe8 gives 1000.
    return (static_cast<unsigned char>(frame.payload[0]) << 8) |
           static_cast<unsigned char>(frame.payload[1]);
}

} // namespace

LoopbackWebSocketServer::LoopbackWebSocketServer(const std::string& certificatePath,
                                                 const std::string& keyPath)
    : LoopbackListener(certificatePath, keyPath)
{
    start();
}

LoopbackWebSocketServer::~LoopbackWebSocketServer()
{
    stop();
}

std::string LoopbackWebSocketServer::url(const std::string& path) const
{
    return makeUrl("ws", "wss", path);
}

void LoopbackWebSocketServer::setEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_echo = echo;
}

void LoopbackWebSocketServer::setAnswersClose(bool answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answersClose = answers;
}

void LoopbackWebSocketServer::send(const std::vector<Frame>& frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Frames queued while no client is connected stay in the queue and go to the next one after
    // its handshake.
    m_outgoing.insert(m_outgoing.end(), frames.begin(), frames.end());
}

void LoopbackWebSocketServer::closeClient()
{
    // Acted on in the serving loop's next turn. A request made between clients is lost, because
    // serveConnection clears the flag when it starts.
    m_closeRequested = true;
}

void LoopbackWebSocketServer::holdHandshakes(bool hold)
{
    m_isHoldingHandshakes = hold;
}

bool LoopbackWebSocketServer::hasClient() const
{
    return m_hasClient;
}

int LoopbackWebSocketServer::getCloseCode() const
{
    return m_closeCode;
}

std::string LoopbackWebSocketServer::getRequestPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestPath;
}

std::string LoopbackWebSocketServer::getOfferedProtocols() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_offeredProtocols;
}

std::vector<LoopbackWebSocketServer::Frame> LoopbackWebSocketServer::takeFrames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_frames);
}

std::vector<std::pair<int, std::string>> LoopbackWebSocketServer::takeMessages()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_messages);
}

void LoopbackWebSocketServer::serveConnection(LoopbackChannel& channel)
{
    // Cleared before the handshake answer: a client may ask for the close as soon as it is open.
    m_closeRequested = false;
    // 0 stands for no close seen yet; the end of the connection replaces it with 1006 if it is
    // still there.
    m_closeCode = 0;
    std::string buffer;
    char bytes[65536];
    while (buffer.find("\r\n\r\n") == std::string::npos)
    {
        const size_t count = channel.read(bytes, sizeof(bytes));
        if (count == 0)
        {
            return;
        }
        buffer.append(bytes, count);
    }
    const size_t headEnd = buffer.find("\r\n\r\n");
    // Keeps the last header's line break, so headerValue finds an end for that one too.
    const std::string head = buffer.substr(0, headEnd + 2);
    // What follows the head may already be the client's first frames, so it stays in buffer for
    // the loop below.
    buffer.erase(0, headEnd + 4);
    const std::string protocols = headerValue(head, "sec-websocket-protocol");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const size_t pathStart = head.find(' ') + 1;
        // The text between the first two spaces: "GET /chat HTTP/1.1" gives "/chat".
        m_requestPath = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        m_offeredProtocols = protocols;
    }
    std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                         "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                         acceptKey(headerValue(head, "sec-websocket-key")) + "\r\n";
    if (!protocols.empty())
    {
        // Accepts the client's first offer: "chat, superchat" is answered with "chat".
        answer += "Sec-WebSocket-Protocol: " + protocols.substr(0, protocols.find(',')) + "\r\n";
    }
    answer += "\r\n";
    // The request path and the offered protocols are stored before this wait, so they can be read
    // while the handshake is held. The stop test keeps the destructor's join from hanging.
    while (m_isHoldingHandshakes && !isStopping())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!channel.write(answer.data(), answer.size()))
    {
        return;
    }
    m_hasClient = true;

    int messageOpcode = 0;
    std::string message;
    while (!isStopping())
    {
        std::vector<Frame> outgoing;
        bool echo = true;
        bool answersClose = true;
        {
            // The queue and the settings are taken together under the lock, and the queued frames
            // are then sent without it. A changed setting counts from the next turn.
            std::lock_guard<std::mutex> lock(m_mutex);
            outgoing.swap(m_outgoing);
            echo = m_echo;
            answersClose = m_answersClose;
        }
        for (const Frame& frame : outgoing)
        {
            const std::string encoded = encodeFrame(frame.opcode, frame.fin, frame.payload);
            channel.write(encoded.data(), encoded.size());
        }
        if (m_closeRequested)
        {
            // The payload is status 1000, a normal closure. Frames queued earlier have gone out
            // just above.
            const std::string closeFrame = encodeFrame(kClose, true, std::string("\x03\xe8", 2));
            channel.write(closeFrame.data(), closeFrame.size());
            // Give the client its moment to answer before the socket goes.
            buffer.append(bytes, channel.read(bytes, sizeof(bytes), 200));
            Frame answer;
            // Frames that arrive ahead of the client's close answer are taken off and dropped,
            // without being recorded or echoed.
            while (takeFrame(buffer, answer))
            {
                if (answer.opcode == kClose)
                {
                    m_closeCode = closeStatusOf(answer);
                    break;
                }
            }
            break;
        }
        if (channel.waitReadable(kPollMs))
        {
            // Data or the end of the connection is already known to be there, so no further wait
            // is needed, and 0 bytes end the loop.
            const size_t count = channel.read(bytes, sizeof(bytes), 0);
            if (count == 0)
            {
                break;
            }
            buffer.append(bytes, count);
        }
        Frame frame;
        bool closed = false;
        // One read may bring several frames or a part of one; the loop handles the whole ones and
        // leaves the rest in buffer.
        while (!closed && takeFrame(buffer, frame))
        {
            if (frame.opcode == kClose)
            {
                m_closeCode = closeStatusOf(frame);
                if (answersClose)
                {
                    // Sends the client's own status back without its reason text; an empty payload
                    // gives an empty reply.
                    const std::string reply = encodeFrame(kClose, true, frame.payload.substr(0, 2));
                    channel.write(reply.data(), reply.size());
                }
                else
                {
                    // The client sends nothing after its close frame: this read ends when it
                    // drops the connection.
                    channel.read(bytes, sizeof(bytes), 5000);
                }
                closed = true;
                break;
            }
            // A ping may come between the parts of a message. It is answered and skipped here, so
            // it neither joins the message nor appears in the recorded frames.
            if (frame.opcode == kPing)
            {
                const std::string pong = encodeFrame(kPong, true, frame.payload);
                channel.write(pong.data(), pong.size());
                continue;
            }
            // A continuation keeps the opcode of the frame that began the message: a text frame
            // (1) followed by a final continuation is stored as one message with opcode 1.
            if (frame.opcode != kContinuation)
            {
                messageOpcode = frame.opcode;
            }
            message += frame.payload;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_frames.push_back(Frame{frame.opcode, frame.fin, std::string()});
            // The recorded frame keeps the payload's length but not its content, which is filled
            // with zero bytes; the content is found in m_messages.
            m_frames.back().payload.resize(frame.payload.size());
            if (frame.fin)
            {
                m_messages.emplace_back(messageOpcode, message);
                if (echo)
                {
                    const std::string reply = encodeFrame(messageOpcode, true, message);
                    channel.write(reply.data(), reply.size());
                }
                message.clear();
            }
        }
        if (closed)
        {
            break;
        }
    }
    // 1006 is the protocol's code for a connection that ended without a close frame; a server stop
    // in mid-connection ends here too.
    if (m_closeCode == 0)
    {
        m_closeCode = 1006;
    }
    // Cleared after the close code is settled, so a caller that waits for hasClient to turn false
    // then reads the final code.
    m_hasClient = false;
}
