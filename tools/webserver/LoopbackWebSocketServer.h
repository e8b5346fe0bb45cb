#pragma once

#include "webserver/LoopbackListener.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A WebSocket server for tests and benchmarks on 127.0.0.1 and an ephemeral port, optionally over
// TLS. It serves one client at a time on its own thread, records every frame it receives (opcode,
// FIN bit, payload length) and every whole message, echoes each message back when echoing is on,
// and sends the frames a test queues. It stops (joining its thread) when destroyed.
class LoopbackWebSocketServer : public LoopbackListener
{
public:
    static constexpr int kText = 1;
    static constexpr int kBinary = 2;
    static constexpr int kContinuation = 0;

    struct Frame
    {
        int opcode = kText;
        bool fin = true;
        std::string payload;
    };

    // Empty paths: plain ws.
    explicit LoopbackWebSocketServer(const std::string& certificatePath = "",
                                     const std::string& keyPath = "");
    ~LoopbackWebSocketServer() override;

    // "ws://127.0.0.1:<port>" + path (wss when serving TLS).
    std::string url(const std::string& path) const;

    void setEcho(bool echo);
    // Off: a close frame from the client gets no answer; the server holds the connection, for
    // at most five seconds, until the client drops it.
    void setAnswersClose(bool answers);
    // Frames to send to the connected client, in order.
    void send(const std::vector<Frame>& frames);
    // Sends a close frame and ends the connection.
    void closeClient();
    // On: a client's handshake is read but gets no answer, so the client stays connecting, until
    // it is turned off again.
    void holdHandshakes(bool hold);

    bool hasClient() const;
    // How the last client's connection ended: the status of its close frame (1005 for a close
    // frame without one), 1006 when the connection ended without a close frame, 0 while a
    // client is connected or before the first one.
    int getCloseCode() const;
    std::string getRequestPath() const;
    std::string getOfferedProtocols() const;
    // Frames received; their payloads are zero bytes of the received length.
    std::vector<Frame> takeFrames();
    // Whole messages received: opcode of the first frame and the bytes.
    std::vector<std::pair<int, std::string>> takeMessages();

private:
    void serveConnection(LoopbackChannel& channel) override;

    std::atomic<bool> m_hasClient{false};
    std::atomic<bool> m_closeRequested{false};
    std::atomic<bool> m_isHoldingHandshakes{false};
    std::atomic<int> m_closeCode{0};
    mutable std::mutex m_mutex;
    bool m_echo = true;
    bool m_answersClose = true;
    std::string m_requestPath;
    std::string m_offeredProtocols;
    std::vector<Frame> m_outgoing;
    std::vector<Frame> m_frames;
    std::vector<std::pair<int, std::string>> m_messages;
};
