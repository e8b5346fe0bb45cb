#include "core/support/utf_conversion.h"

#include <cstring>

namespace engine2d
{

namespace
{

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr char32_t kMaxBmp = 0xFFFF;
constexpr char32_t kMaxLegalUtf32 = 0x10FFFF;
constexpr char32_t kHighSurrogateStart = 0xD800;
constexpr char32_t kHighSurrogateEnd = 0xDBFF;
constexpr char32_t kLowSurrogateStart = 0xDC00;
constexpr char32_t kLowSurrogateEnd = 0xDFFF;
constexpr int kHalfShift = 10;
constexpr char32_t kHalfBase = 0x10000;
constexpr char32_t kHalfMask = 0x3FF;

// Continuation bytes that follow each lead byte. Leads 0xF8-0xFF announce five- and six-byte
// forms, which the legality check then refuses.
int trailingBytesForUtf8(unsigned char lead)
{
    if (lead < 0xC0)
    {
        return 0;
    }
    if (lead < 0xE0)
    {
        return 1;
    }
    if (lead < 0xF0)
    {
        return 2;
    }
    if (lead < 0xF8)
    {
        return 3;
    }
    return lead < 0xFC ? 4 : 5;
}

// What the lead-byte marks and continuation bits add up to for a sequence of n + 1 bytes.
constexpr char32_t kOffsetsFromUtf8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                          0x03C82080UL, 0xFA082080UL, 0x82082080UL};

constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

bool isSurrogate(char32_t ch)
{
    return ch >= kHighSurrogateStart && ch <= kLowSurrogateEnd;
}

// Decodes one sequence already checked to be legal and extraBytes + 1 bytes long.
char32_t decodeUtf8(const unsigned char* source, int extraBytes)
{
    char32_t ch = 0;
    for (int i = 0; i <= extraBytes; ++i)
    {
        if (i > 0)
        {
            ch <<= 6;
        }
        ch += source[i];
    }
    return ch - kOffsetsFromUtf8[extraBytes];
}

// Finds the next UTF-8 sequence at source, or the reason there is none.
ConversionResult nextUtf8Sequence(const unsigned char* source, const unsigned char* sourceEnd,
                                  int& extraBytes)
{
    extraBytes = trailingBytesForUtf8(*source);
    if (extraBytes >= sourceEnd - source)
    {
        return sourceExhausted;
    }
    if (!isLegalUtf8Sequence(source, extraBytes + 1))
    {
        return sourceIllegal;
    }
    return conversionOK;
}

} // namespace

bool isLegalUtf8Sequence(const unsigned char* source, int length)
{
    if (length <= 0 || length > 4)
    {
        return false;
    }
    const unsigned char lead = source[0];
    for (int i = 1; i < length; ++i)
    {
        if (source[i] < 0x80 || source[i] > 0xBF)
        {
            return false;
        }
    }
    if (length >= 2)
    {
        const unsigned char second = source[1];
        // Overlong three- and four-byte forms, surrogates and values above U+10FFFF show in
        // the second byte.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        {
            return false;
        }
    }
    // Continuation bytes cannot lead, and 0xC0/0xC1 only start overlong two-byte forms.
    if (lead >= 0x80 && lead < 0xC2)
    {
        return false;
    }
    return lead <= 0xF4;
}

bool isLegalUtf8String(const unsigned char** source, const unsigned char* sourceEnd)
{
    while (*source != sourceEnd)
    {
        const int length = trailingBytesForUtf8(**source) + 1;
        if (length > sourceEnd - *source || !isLegalUtf8Sequence(*source, length))
        {
            return false;
        }
        *source += length;
    }
    return true;
}

ConversionResult convertUtf8ToUtf16(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char16_t** targetStart,
                                    char16_t* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char16_t* target = *targetStart;
    while (source < sourceEnd)
    {
        int extraBytes = 0;
        result = nextUtf8Sequence(source, sourceEnd, extraBytes);
        if (result != conversionOK)
        {
            break;
        }
        char32_t ch = decodeUtf8(source, extraBytes);
        if (target >= targetEnd)
        {
            result = targetExhausted;
            break;
        }
        if (isSurrogate(ch) || ch > kMaxLegalUtf32)
        {
            if (flags == strictConversion)
            {
                result = sourceIllegal;
                break;
            }
            ch = kReplacementChar;
        }
        if (ch <= kMaxBmp)
        {
            *target++ = static_cast<char16_t>(ch);
        }
        else
        {
            if (targetEnd - target < 2)
            {
                result = targetExhausted;
                break;
            }
            ch -= kHalfBase;
            *target++ = static_cast<char16_t>((ch >> kHalfShift) + kHighSurrogateStart);
            *target++ = static_cast<char16_t>((ch & kHalfMask) + kLowSurrogateStart);
        }
        source += extraBytes + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUtf8ToUtf32(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char32_t** targetStart,
                                    char32_t* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char32_t* target = *targetStart;
    while (source < sourceEnd)
    {
        int extraBytes = 0;
        const ConversionResult found = nextUtf8Sequence(source, sourceEnd, extraBytes);
        if (found != conversionOK)
        {
            result = found;
            break;
        }
        char32_t ch = decodeUtf8(source, extraBytes);
        if (target >= targetEnd)
        {
            result = targetExhausted;
            break;
        }
        if (ch > kMaxLegalUtf32)
        {
            // Out of range: marked and skipped, the conversion goes on.
            ch = kReplacementChar;
            result = sourceIllegal;
        }
        else if (isSurrogate(ch))
        {
            if (flags == strictConversion)
            {
                result = sourceIllegal;
                break;
            }
            ch = kReplacementChar;
        }
        *target++ = ch;
        source += extraBytes + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUtf16ToUtf8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                    unsigned char** targetStart, unsigned char* targetEnd,
                                    ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const char16_t* source = *sourceStart;
    unsigned char* target = *targetStart;
    while (source < sourceEnd)
    {
        const char16_t* characterStart = source;
        char32_t ch = *source++;
        if (ch >= kHighSurrogateStart && ch <= kHighSurrogateEnd)
        {
            if (source >= sourceEnd)
            {
                source = characterStart;
                result = sourceExhausted;
                break;
            }
            const char32_t ch2 = *source;
            if (ch2 >= kLowSurrogateStart && ch2 <= kLowSurrogateEnd)
            {
                ch = ((ch - kHighSurrogateStart) << kHalfShift) + (ch2 - kLowSurrogateStart) +
                     kHalfBase;
                ++source;
            }
            else if (flags == strictConversion)
            {
                source = characterStart;
                result = sourceIllegal;
                break;
            }
        }
        else if (flags == strictConversion && ch >= kLowSurrogateStart && ch <= kLowSurrogateEnd)
        {
            source = characterStart;
            result = sourceIllegal;
            break;
        }

        int bytesToWrite = 3;
        if (ch < 0x80)
        {
            bytesToWrite = 1;
        }
        else if (ch < 0x800)
        {
            bytesToWrite = 2;
        }
        else if (ch >= kHalfBase && ch <= kMaxLegalUtf32)
        {
            bytesToWrite = 4;
        }
        else if (ch > kMaxLegalUtf32)
        {
            ch = kReplacementChar;
        }
        if (targetEnd - target < bytesToWrite)
        {
            source = characterStart;
            result = targetExhausted;
            break;
        }
        // Continuation bytes from the last to the first, then the lead byte.
        target += bytesToWrite;
        for (int i = bytesToWrite; i > 1; --i)
        {
            *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF);
            ch >>= 6;
        }
        *--target = static_cast<unsigned char>(ch | kFirstByteMark[bytesToWrite]);
        target += bytesToWrite;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool convertUtf8ToWide(unsigned wideCharSize, const std::string& source, char*& resultPtr,
                       const unsigned char*& errorPtr)
{
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(source.data());
    const unsigned char* end = cursor + source.size();
    if (wideCharSize == 1)
    {
        if (!isLegalUtf8String(&cursor, end))
        {
            errorPtr = cursor;
            return false;
        }
        std::memcpy(resultPtr, source.data(), source.size());
        resultPtr += source.size();
        return true;
    }

    ConversionResult result = sourceIllegal;
    if (wideCharSize == 2)
    {
        char16_t* target = reinterpret_cast<char16_t*>(resultPtr);
        result =
            convertUtf8ToUtf16(&cursor, end, &target, target + source.size(), strictConversion);
        if (result == conversionOK)
        {
            resultPtr = reinterpret_cast<char*>(target);
        }
    }
    else if (wideCharSize == 4)
    {
        char32_t* target = reinterpret_cast<char32_t*>(resultPtr);
        result =
            convertUtf8ToUtf32(&cursor, end, &target, target + source.size(), strictConversion);
        if (result == conversionOK)
        {
            resultPtr = reinterpret_cast<char*>(target);
        }
    }
    if (result != conversionOK)
    {
        errorPtr = cursor;
        return false;
    }
    return true;
}

std::u16string_view utf16WithoutByteOrderMark(std::u16string_view units, std::u16string& swapped)
{
    if (!units.empty() && units.front() == 0xFFFE)
    {
        swapped.assign(units);
        for (char16_t& unit : swapped)
        {
            unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
        }
        units = swapped;
    }
    if (!units.empty() && units.front() == 0xFEFF)
    {
        units.remove_prefix(1);
    }
    return units;
}

bool convertUtf16ToUtf8String(const std::u16string& utf16, std::string& utf8)
{
    if (utf16.empty())
    {
        return true;
    }

    std::u16string swapped;
    const std::u16string_view text = utf16WithoutByteOrderMark(utf16, swapped);
    const char16_t* source = text.data();
    const char16_t* sourceEnd = source + text.size();

    // Four bytes per unit is more than any UTF-16 text needs in UTF-8.
    utf8.resize(utf16.size() * 4 + 1);
    unsigned char* targetStart = reinterpret_cast<unsigned char*>(&utf8[0]);
    unsigned char* target = targetStart;
    const ConversionResult result = convertUtf16ToUtf8(&source, sourceEnd, &target,
                                                       targetStart + utf8.size(), strictConversion);
    if (result != conversionOK)
    {
        utf8.clear();
        return false;
    }
    utf8.resize(static_cast<size_t>(target - targetStart));
    return true;
}

} // namespace engine2d
