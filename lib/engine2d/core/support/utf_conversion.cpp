/*
 * Converts text between UTF-8, UTF-16 and UTF-32 in layers. At the bottom, readUtf8Sequence
 * measures, checks and decodes one sequence, and encodeUtf8 writes one code point. The
 * pointer-based converters loop over these, write their end positions back through their arguments
 * and report why they stopped. On top, convertUtf8ToWide fills a buffer the caller has sized,
 * while convertUtf16ToUtf8String sizes its own output and can resume the loop after an unpaired
 * surrogate. No state is kept between calls.
 */
#include "core/support/utf_conversion.h"

#include "core/support/utf8_text.h"

#include <algorithm>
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
// A surrogate pair carries the code point minus kHalfBase, split into two halves of ten bits.
constexpr int kHalfShift = 10;
constexpr char32_t kHalfBase = 0x10000;
constexpr char32_t kHalfMask = 0x3FF;

// Bytes in the sequence the lead byte announces. Continuation bytes and the leads of the
// retired five- and six-byte forms start none: they count as one ill-formed byte.
int announcedLength(unsigned char lead)
{
    if (lead < 0xC0)
    {
        return 1;
    }
    // 0xC0 and 0xC1 also announce two bytes here; isLegalUtf8Sequence rejects them afterwards.
    if (lead < 0xE0)
    {
        return 2;
    }
    if (lead < 0xF0)
    {
        return 3;
    }
    return lead < 0xF8 ? 4 : 1;
}

// What the lead-byte marks and continuation bits add up to for a sequence of n + 1 bytes.
constexpr char32_t kOffsetsFromUtf8[4] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                          0x03C82080UL};

// Indexed by the length of the sequence in bytes, so entry 0 is a filler. A single byte needs no
// mark.
constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

// Decodes one sequence already checked to be legal and extraBytes + 1 bytes long.
char32_t decodeUtf8(const unsigned char* source, int extraBytes)
{
    char32_t ch = 0;
    // Adds the bytes with their marks still in place and takes all the marks off at once at the
    // end. For C3 A9: 0xC3 shifted by 6 is 0x30C0, plus 0xA9 is 0x3169, minus 0x3080 is 0xE9.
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

enum class SequenceStatus
{
    kWellFormed,
    kCutShort,  // the start of a sequence that the end of the text cuts off
    kIllFormed, // the lead byte and the continuation bytes after it, up to the announced length
};

// The length is at least 1 whatever the status, so a loop that steps by it moves forward. The
// value is 0 unless the status is kWellFormed.
struct Utf8Sequence
{
    SequenceStatus status;
    int length;
    char32_t value;
};

// The one UTF-8 sequence decoder: reads the sequence at source, before end.
Utf8Sequence readUtf8Sequence(const unsigned char* source, const unsigned char* end)
{
    const int announced = announcedLength(*source);
    int length = 1;
    // Stops at the first byte that is not a continuation, because that byte may start the next
    // character. E2 82 41 gives an ill-formed sequence of length 2, and reading can go on at 41.
    while (length < announced && source + length < end && isUtf8Continuation(source[length]))
    {
        ++length;
    }
    if (length < announced)
    {
        // Only the position decides here: the bytes present were all continuations and the text
        // ended before the announced length.
        const bool isCutShort = source + length == end;
        return {isCutShort ? SequenceStatus::kCutShort : SequenceStatus::kIllFormed, length, 0};
    }
    // The length matches the lead byte by now; what remains to be caught are overlong forms,
    // surrogates and values that are too large.
    if (!isLegalUtf8Sequence(source, length))
    {
        return {SequenceStatus::kIllFormed, length, 0};
    }
    return {SequenceStatus::kWellFormed, length, decodeUtf8(source, length - 1)};
}

// Meant for a sequence that failed: any status other than kCutShort, kWellFormed included, maps to
// sourceIllegal.
ConversionResult resultOf(SequenceStatus status)
{
    return status == SequenceStatus::kCutShort ? sourceExhausted : sourceIllegal;
}

// Writes the code point as UTF-8 into out (room for four bytes); returns the bytes written,
// 0 for a value past U+10FFFF. Surrogates are written as they are.
int encodeUtf8(char32_t ch, unsigned char* out)
{
    // Three bytes is the case left over by the tests below: 0x800 to 0xFFFF.
    int bytesToWrite = 3;
    if (ch < 0x80)
    {
        bytesToWrite = 1;
    }
    else if (ch < 0x800)
    {
        bytesToWrite = 2;
    }
    else if (ch > kMaxLegalUtf32)
    {
        return 0;
    }
    else if (ch >= kHalfBase)
    {
        bytesToWrite = 4;
    }
    // Continuation bytes from the last to the first, then the lead byte.
    for (int i = bytesToWrite - 1; i > 0; --i)
    {
        // Keeps the low six bits and sets the top two to 10. U+20AC gives AC, then 82, and the 2
        // that is left becomes the lead byte E2.
        out[i] = static_cast<unsigned char>((ch | 0x80) & 0xBF);
        ch >>= 6;
    }
    out[0] = static_cast<unsigned char>(ch | kFirstByteMark[bytesToWrite]);
    return bytesToWrite;
}

} // namespace

// Reads length bytes from source, so the caller must have that many. The length is not compared
// with what the lead byte announces; readUtf8Sequence makes them agree before it calls.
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
    // Leads from 0xF5 up could only start values above U+10FFFF.
    return lead <= 0xF4;
}

// Moves *source along as it checks: on failure it points at the first sequence that is not well
// formed, which convertUtf8ToWide reports as the error position, and on success at sourceEnd.
bool isLegalUtf8String(const unsigned char** source, const unsigned char* sourceEnd)
{
    while (*source != sourceEnd)
    {
        const Utf8Sequence sequence = readUtf8Sequence(*source, sourceEnd);
        if (sequence.status != SequenceStatus::kWellFormed)
        {
            return false;
        }
        *source += sequence.length;
    }
    return true;
}

// Both positions are written back on every outcome and stand between whole characters, so the
// output so far is usable and *sourceStart shows what stopped the loop. The flags are ignored:
// ill-formed input stops the conversion in either mode.
ConversionResult convertUtf8ToUtf16(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char16_t** targetStart,
                                    char16_t* targetEnd, ConversionFlags /*flags*/)
{
    ConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char16_t* target = *targetStart;
    while (source < sourceEnd)
    {
        const Utf8Sequence sequence = readUtf8Sequence(source, sourceEnd);
        if (sequence.status != SequenceStatus::kWellFormed)
        {
            result = resultOf(sequence.status);
            break;
        }
        char32_t ch = sequence.value;
        const int units = ch <= kMaxBmp ? 1 : 2;
        // Room is checked for the whole character before anything is written, so a pair is never
        // split and source stays on the character that did not fit.
        if (targetEnd - target < units)
        {
            result = targetExhausted;
            break;
        }
        if (units == 1)
        {
            *target++ = static_cast<char16_t>(ch);
        }
        else
        {
            // U+1F600 becomes 0xF600; its upper half 0x3D gives 0xD83D and its lower half 0x200
            // gives 0xDE00.
            ch -= kHalfBase;
            *target++ = static_cast<char16_t>((ch >> kHalfShift) + kHighSurrogateStart);
            *target++ = static_cast<char16_t>((ch & kHalfMask) + kLowSurrogateStart);
        }
        source += sequence.length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

// Follows the same contract as convertUtf8ToUtf16, with one unit for each sequence. Surrogate
// values cannot come out, since the legality check refuses their encodings.
ConversionResult convertUtf8ToUtf32(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char32_t** targetStart,
                                    char32_t* targetEnd, ConversionFlags /*flags*/)
{
    ConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char32_t* target = *targetStart;
    while (source < sourceEnd)
    {
        const Utf8Sequence sequence = readUtf8Sequence(source, sourceEnd);
        if (sequence.status != SequenceStatus::kWellFormed)
        {
            result = resultOf(sequence.status);
            break;
        }
        if (target >= targetEnd)
        {
            result = targetExhausted;
            break;
        }
        *target++ = sequence.value;
        source += sequence.length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

size_t decodeUtf8(std::string_view text, std::u32string& codePoints, IllFormedPolicy policy)
{
    codePoints.clear();
    size_t firstIllFormed = std::string_view::npos;
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const unsigned char* source = begin;
    while (source < end)
    {
        const Utf8Sequence sequence = readUtf8Sequence(source, end);
        // An incomplete tail ends the decoding under either policy and is not reported: 61 E2
        // gives one code point and npos. Text that arrives in pieces can therefore end in
        // mid-character without counting as ill-formed.
        if (sequence.status == SequenceStatus::kCutShort)
        {
            break;
        }
        if (sequence.status == SequenceStatus::kIllFormed)
        {
            // Only the first offset is kept, counted in bytes from the start of text; later
            // ill-formed sequences leave it alone.
            if (firstIllFormed == std::string_view::npos)
            {
                firstIllFormed = static_cast<size_t>(source - begin);
            }
            if (policy == IllFormedPolicy::kStop)
            {
                break;
            }
            // One replacement stands for the whole ill-formed sequence, not for each of its bytes:
            // E2 82 41 gives U+FFFD and then U+0041.
            codePoints.push_back(kReplacementChar);
        }
        else
        {
            codePoints.push_back(sequence.value);
        }
        source += sequence.length;
    }
    return firstIllFormed;
}

// A value past U+10FFFF has an encoded length of 0, so text stays as it was.
void appendUtf8(char32_t codePoint, std::string& text)
{
    unsigned char bytes[4];
    const int length = encodeUtf8(codePoint, bytes);
    text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

// Writes both positions back on every outcome, like the UTF-8 readers, but here the flags matter.
// Outside strictConversion an unpaired surrogate is encoded as three bytes like any other unit,
// except for a high surrogate at the very end, which gives sourceExhausted in both modes.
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
                // The unit was already consumed, so source steps back to let the caller see, or
                // retry from, the start of the character.
                source = characterStart;
                result = sourceExhausted;
                break;
            }
            const char32_t ch2 = *source;
            if (ch2 >= kLowSurrogateStart && ch2 <= kLowSurrogateEnd)
            {
                // D83D DE00 gives 0x3D shifted to 0xF400, plus 0x200, plus 0x10000, which is
                // 0x1F600.
                ch = ((ch - kHighSurrogateStart) << kHalfShift) + (ch2 - kLowSurrogateStart) +
                     kHalfBase;
                // The second unit is consumed only when it completes a pair; otherwise the next
                // round reads it as a character of its own.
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

        // UTF-16 holds nothing past U+10FFFF, so every unit or pair encodes.
        unsigned char bytes[4];
        // Encoding into a local array first gives the length to test, so the target receives a
        // whole character or nothing.
        const int length = encodeUtf8(ch, bytes);
        if (targetEnd - target < length)
        {
            source = characterStart;
            result = targetExhausted;
            break;
        }
        target = std::copy(bytes, bytes + length, target);
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

// The buffer at resultPtr must hold source.size() units of wideCharSize bytes, since that count is
// passed on as the limit; no terminator is added. On success resultPtr moves past the last unit
// written and errorPtr is untouched. On failure resultPtr stays put and errorPtr points into
// source, so it is valid only as long as that string.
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

    // A width other than 1, 2 or 4 matches no branch and fails through this starting value, with
    // errorPtr at the start of source.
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

// The returned view refers either to the caller's units or to swapped, so both must outlive it.
std::u16string_view utf16WithoutByteOrderMark(std::u16string_view units, std::u16string& swapped)
{
    // 0xFFFE is the byte-order mark seen with its bytes exchanged. FFFE 4100 becomes FEFF 0041,
    // and the test below then drops the mark and leaves 0041.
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

bool convertUtf16ToUtf8String(const std::u16string& utf16, std::string& utf8,
                              IllFormedPolicy policy)
{
    // Returns before utf8 is touched, so whatever it held stays there.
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
    ConversionResult result = conversionOK;
    for (;;)
    {
        // Each pass continues where the last one stopped, because source and target were both
        // written back. That leaves source on the offending unit, which the code below replaces
        // and skips. With a policy other than kStop, 0061 D800 0062 becomes 61 EF BF BD 62.
        result = convertUtf16ToUtf8(&source, sourceEnd, &target, targetStart + utf8.size(),
                                    strictConversion);
        if (result == conversionOK || result == targetExhausted ||
            policy == IllFormedPolicy::kStop)
        {
            break;
        }
        // An unpaired surrogate, or a pair cut off at the end: that unit reads as U+FFFD and
        // the rest of the text is kept. Four bytes per unit leave room for its three.
        target += encodeUtf8(kReplacementChar, target);
        // Exactly one unit is skipped, so a normal character after a lone surrogate is still
        // converted. When the surrogate was the last unit, the next pass finds no input and ends
        // with conversionOK.
        ++source;
    }
    if (result != conversionOK)
    {
        // Drops the partly filled buffer, so a failed call leaves an empty string and not the text
        // converted up to that point.
        utf8.clear();
        return false;
    }
    // Cuts the oversized buffer down to the bytes actually written; text that held only a
    // byte-order mark ends up empty.
    utf8.resize(static_cast<size_t>(target - targetStart));
    return true;
}

} // namespace engine2d
