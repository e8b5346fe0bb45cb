#pragma once

#include "net/Marshal.h"

#include <exception>
#include <string>

namespace GNET
{

// Thrown by every failed read of a marshalled value. The text is "marshal::pop_byte\n" for a
// fixed-width read past the end, "uncompact_sint32\n" for a compact signed read at the end,
// and empty for the other failures. It derives from std::exception so that the callers that
// must stop every exception (script functions, the network thread) catch it with the rest.
class Marshal::Exception : public std::exception
{
public:
    explicit Exception(const char* text = "") : m_text(text)
    {
    }

    const char* what() const noexcept override
    {
        return m_text.c_str();
    }

private:
    std::string m_text;
};

} // namespace GNET
