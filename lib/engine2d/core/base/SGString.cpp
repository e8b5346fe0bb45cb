/*
 * Wraps a std::string in a reference-counted object that can be formatted, parsed, compared and
 * visited. The static creators return autoreleased strings, while copyInto returns one the caller
 * owns. Formatted text passes from createFromFormat through initWithFormatArguments to
 * formatStringArgs, which writes into m_string. The number readers rely on atoi and atof, so text
 * with no leading number reads as zero.
 */
#include "core/base/SGString.h"

#include "core/base/SGDataVisitor.h"
#include "core/base/string_format.h"
#include "core/log/SGLog.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine2d
{

SGString::SGString() = default;

// Null becomes empty text, because constructing a std::string from a null pointer is undefined.
SGString::SGString(const char* text) : m_string(text != nullptr ? text : "")
{
}

SGString::SGString(const std::string& text) : m_string(text)
{
}

SGString::SGString(const SGString& other) : SGObject(), m_string(other.m_string)
{
}

SGString* SGString::create(const std::string& text)
{
    auto* string = new SGString(text);
    string->autorelease();
    return string;
}

SGString* SGString::createFromFormat(const char* format, ...)
{
    // Starts out empty, and the formatting result is not passed on: a null format is logged and
    // the caller still receives an empty string.
    SGString* string = create(std::string());
    va_list args;
    va_start(args, format);
    string->initWithFormatArguments(format, args);
    va_end(args);
    return string;
}

SGString* SGString::createFromBytes(const unsigned char* bytes, unsigned long length)
{
    if (bytes == nullptr)
    {
        return nullptr;
    }
    // Text ends at the first zero byte or at length, so the input needs no terminator: the bytes
    // 'a', 'b', 0, 'c' with length 4 give "ab".
    const void* zero = std::memchr(bytes, 0, length);
    const size_t textLength =
        zero != nullptr ? static_cast<const unsigned char*>(zero) - bytes : length;
    return create(std::string(reinterpret_cast<const char*>(bytes), textLength));
}


bool SGString::initWithFormatArguments(const char* format, va_list args)
{
    if (format == nullptr)
    {
        SGLogError("SGString %u: initWithFormatArguments with a null format", getUniqueId());
        return false;
    }
    if (!formatStringArgs(m_string, kMaxFormattedLength, format, args))
    {
        SGLogError("SGString %u: cannot apply the format \"%s\"", getUniqueId(), format);
        return false;
    }
    return true;
}

const char* SGString::getCString() const
{
    return m_string.c_str();
}

const std::string& SGString::getString() const
{
    return m_string;
}

unsigned int SGString::length() const
{
    return static_cast<unsigned int>(m_string.length());
}

int SGString::intValue() const
{
    return m_string.empty() ? 0 : std::atoi(m_string.c_str());
}

unsigned int SGString::uintValue() const
{
    // Parsed as signed and then converted, so "-1" becomes the largest unsigned value.
    return m_string.empty() ? 0 : static_cast<unsigned int>(std::atoi(m_string.c_str()));
}

float SGString::floatValue() const
{
    return m_string.empty() ? 0.0f : static_cast<float>(std::atof(m_string.c_str()));
}

double SGString::doubleValue() const
{
    return m_string.empty() ? 0.0 : std::atof(m_string.c_str());
}

bool SGString::boolValue() const
{
    // Only these three exact texts are false; "FALSE", "no" and "00" all count as true.
    return !(m_string.empty() || m_string == "0" || m_string == "false");
}

int SGString::compare(const char* text) const
{
    return std::strcmp(m_string.c_str(), text != nullptr ? text : "");
}

bool SGString::isEqual(const SGObject* object)
{
    // The cast yields null for a null object or another class, so both compare unequal.
    const auto* other = dynamic_cast<const SGString*>(object);
    return other != nullptr && other->m_string == m_string;
}

SGObject* SGString::copyInto(SGCopyTarget* target)
{
    return new SGString(m_string.c_str());
}

void SGString::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitString(this);
}

} // namespace engine2d
