#pragma once

#include <cstdio>
#include <exception>

namespace aio
{

// A peer broke the framing rules (an oversized frame); the session that met it is closed.
// The message is cut at 1023 characters.
class ProtocolException : public std::exception
{
public:
    template <typename... Args> explicit ProtocolException(const char* format, Args... args)
    {
        std::snprintf(m_message, sizeof m_message, format, args...);
    }

    const char* what() const noexcept override
    {
        return m_message;
    }

private:
    char m_message[1024];
};

} // namespace aio
