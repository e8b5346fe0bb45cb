/*
 * Collects the pieces of one message in a string until its last piece arrives, refusing whatever
 * would pass the cap.
 */
#include "extension/websocket/WsMessageAssembler.h"

#include <utility>

namespace engine2d::extension
{

WsMessageAssembler::WsMessageAssembler(size_t maxBytes) : m_maxBytes(maxBytes)
{
}

WsMessageAssembler::Result WsMessageAssembler::append(const char* bytes, size_t length,
                                                      bool isBinary, bool messageDone)
{
    if (!m_started)
    {
        m_isBinary = isBinary;
        m_started = true;
    }
    // The gathered size never passes the cap, so this subtraction cannot wrap, while adding the
    // sizes could. With a cap of 10 and 7 gathered, a piece of 4 exceeds the remaining 3.
    if (length > m_maxBytes - m_bytes.size())
    {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
        m_started = false;
        return Result::kTooLarge;
    }
    m_bytes.append(bytes, length);
    return messageDone ? Result::kComplete : Result::kIncomplete;
}

std::string WsMessageAssembler::takeMessage()
{
    m_started = false;
    return std::exchange(m_bytes, std::string());
}

bool WsMessageAssembler::isBinary() const
{
    return m_isBinary;
}

size_t WsMessageAssembler::getMaxBytes() const
{
    return m_maxBytes;
}

} // namespace engine2d::extension
