#pragma once

#include "core/base/SGObject.h"

#include <cstdarg>
#include <string>

namespace engine2d
{

// A byte string in an object (no encoding assumed), with formatted creation and the
// conversions the property-list values need. Main thread only.
class SGString : public SGObject
{
public:
    SGString();
    explicit SGString(const char* text);
    explicit SGString(const std::string& text);
    SGString(const SGString& other);

    // Autoreleased.
    static SGString* create(const std::string& text);

    // Autoreleased; the text holds at most kMaxFormattedLength characters and stays empty when
    // the format cannot be applied.
    static SGString* createFromFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));

    // Autoreleased; the text ends at the first zero byte. Null when bytes is null.
    static SGString* createFromBytes(const unsigned char* bytes, unsigned long length);

    // Defined beside the file utilities in file_utils/file_contents.cpp.
    // Autoreleased; the whole file read through the file utilities (mounted paks first), its
    // text ending at the first zero byte. Null when the file cannot be read or is empty.
    static SGString* createWithContentsOfFile(const std::string& path);

    // Longest text a format produces; longer results are cut.
    static constexpr size_t kMaxFormattedLength = 102399;

    // Replaces the text with the formatted result, cut to kMaxFormattedLength characters.
    // False, text unchanged, when the format cannot be applied.
    bool initWithFormatArguments(const char* format, va_list args)
        __attribute__((format(printf, 2, 0)));

    const char* getCString() const;
    const std::string& getString() const;
    unsigned int length() const;

    // The C library's conversions (atoi, atof) of the text; 0 for an empty text.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;

    // False only for the empty text, "0" and "false"; true for every other text.
    bool boolValue() const;

    // strcmp with the argument; a null argument compares as the empty text.
    int compare(const char* text) const;

    // True for a string object with the same bytes.
    bool isEqual(const SGObject* object) override;

    // A new string (reference count 1, not autoreleased) with the text up to its first zero
    // byte; the target is ignored.
    SGObject* copyInto(SGCopyTarget* target) override;
    void acceptDataVisitor(SGDataVisitor& visitor) override;

private:
    std::string m_string;
};

} // namespace engine2d
