#pragma once

#include <cstddef>
#include <string>

namespace engine2d::extension
{

// Gathers the pieces of one incoming WebSocket message: a message may come in several frames
// and a frame in several reads. Refuses to grow past a byte cap, which is checked before any
// allocation.
class WsMessageAssembler
{
public:
    enum class Result
    {
        kIncomplete,
        kComplete,
        kTooLarge,
    };

    explicit WsMessageAssembler(size_t maxBytes);

    // Adds one piece. isBinary is read from the message's first piece; messageDone tells
    // that the piece ends the message's final frame. After kComplete, takeMessage gives the
    // bytes; after kTooLarge the gathered bytes are dropped.
    Result append(const char* bytes, size_t length, bool isBinary, bool messageDone);

    // The complete message; the assembler starts over.
    std::string takeMessage();
    bool isBinary() const;
    size_t getMaxBytes() const;

private:
    size_t m_maxBytes;
    std::string m_bytes;
    bool m_isBinary = false;
    bool m_started = false;
};

} // namespace engine2d::extension
