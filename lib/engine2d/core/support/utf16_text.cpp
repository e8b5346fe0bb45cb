/*
 * Converts zero-terminated text between UTF-8 and UTF-16 and adds small helpers for UTF-16 units.
 * The two array converters copy their input into a string, let convertUtf8ToWide or
 * convertUtf16ToUtf8String do the work, and hand back an array the caller owns. They return null
 * for a null argument, ill-formed text or a result array that cannot be allocated.
 */
#include "core/support/utf16_text.h"

#include "core/support/utf_conversion.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace engine2d
{

std::unique_ptr<char16_t[]> utf8ToUtf16(const char* str, int* outLength)
{
    if (str == nullptr)
    {
        return nullptr;
    }
    const std::string utf8(str);
    // One unit per byte is enough: no UTF-8 sequence yields more units than it has bytes.
    std::unique_ptr<char16_t[]> result(new (std::nothrow) char16_t[utf8.size() + 1]());
    if (!result)
    {
        return nullptr;
    }
    if (!utf8.empty())
    {
        char* cursor = reinterpret_cast<char*>(result.get());
        const unsigned char* errorPosition = nullptr;
        // The converter writes no terminator. The array starts zeroed and has one unit more than
        // the converter may fill, so a zero follows the text.
        if (!convertUtf8ToWide(2, utf8, cursor, errorPosition))
        {
            return nullptr;
        }
    }
    if (outLength != nullptr)
    {
        *outLength = utf16Length(result.get());
    }
    return result;
}

bool utf8ToUtf16String(const char* str, std::u16string& units)
{
    int length = 0;
    const std::unique_ptr<char16_t[]> converted = utf8ToUtf16(str, &length);
    if (converted == nullptr)
    {
        return false;
    }
    // Assigned only after the conversion has succeeded, which keeps units unchanged on failure.
    units.assign(converted.get(), static_cast<size_t>(length));
    return true;
}

std::unique_ptr<char[]> utf16ToUtf8(const char16_t* str, int* outLength)
{
    if (str == nullptr)
    {
        return nullptr;
    }
    const std::u16string utf16(str);
    std::string utf8;
    if (!utf16.empty() && !convertUtf16ToUtf8String(utf16, utf8))
    {
        return nullptr;
    }
    std::unique_ptr<char[]> result(new (std::nothrow) char[utf8.size() + 1]);
    if (!result)
    {
        return nullptr;
    }
    // The extra byte copies the terminator that c_str() supplies.
    std::memcpy(result.get(), utf8.c_str(), utf8.size() + 1);
    if (outLength != nullptr)
    {
        *outLength = static_cast<int>(utf8.size());
    }
    return result;
}

int utf16Length(const char16_t* str)
{
    if (str == nullptr)
    {
        return 0;
    }
    return static_cast<int>(std::char_traits<char16_t>::length(str));
}

std::vector<char16_t> utf16VectorFromString(const char16_t* str)
{
    // A null str has length 0, so the range is empty and nothing is read.
    return std::vector<char16_t>(str, str + utf16Length(str));
}

bool isUnicodeSpace(char16_t ch)
{
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 ||
           ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
           ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

int utf16FindLastNotChar(const std::vector<char16_t>& str, char16_t ch)
{
    // i is one past the unit being tested, so the unsigned counter can stop at 0 without wrapping.
    for (size_t i = str.size(); i > 0; --i)
    {
        if (str[i - 1] != ch)
        {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

void utf16TrimTrailingSpace(std::vector<char16_t>& str)
{
    size_t keep = str.size();
    while (keep > 0 && isUnicodeSpace(str[keep - 1]))
    {
        --keep;
    }
    str.resize(keep);
}

} // namespace engine2d
