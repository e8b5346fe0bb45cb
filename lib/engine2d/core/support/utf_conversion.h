#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine2d
{

// Outcome of a cursor-based conversion between Unicode encodings.
enum ConversionResult
{
    conversionOK = 0,    // the whole source was converted
    sourceExhausted = 1, // the source ends inside a sequence
    targetExhausted = 2, // the target range is full
    sourceIllegal = 3    // an ill-formed sequence (strict mode)
};

// Strict conversions refuse ill-formed input; lenient ones encode lone surrogates of UTF-16
// as they are. UTF-8 input is always read strictly.
enum ConversionFlags
{
    strictConversion = 0,
    lenientConversion
};

// What a whole-text conversion does with an ill-formed sequence: end there, or read it as
// one U+FFFD and go on.
enum class IllFormedPolicy
{
    kStop,
    kReplace
};

// The conversions read [*sourceStart, sourceEnd) and write into [*targetStart, targetEnd).
// Both cursors are left where the conversion stopped: after the last character converted, or
// at the start of the character that could not be converted. A sequence that the end of the
// source cuts off gives sourceExhausted; any other ill-formed one sourceIllegal.
ConversionResult convertUtf8ToUtf16(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char16_t** targetStart,
                                    char16_t* targetEnd, ConversionFlags flags);
ConversionResult convertUtf8ToUtf32(const unsigned char** sourceStart,
                                    const unsigned char* sourceEnd, char32_t** targetStart,
                                    char32_t* targetEnd, ConversionFlags flags);
ConversionResult convertUtf16ToUtf8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                    unsigned char** targetStart, unsigned char* targetEnd,
                                    ConversionFlags flags);

// Decodes UTF-8 into code points, replacing what codePoints held. An ill-formed sequence (a
// byte that starts none; a lead byte without its continuation bytes; an overlong form, a
// surrogate or a value past U+10FFFF) spans its lead byte and the continuation bytes after
// it, up to the length the lead announces: policy says whether decoding ends there or reads
// it as U+FFFD. A sequence cut off by the end of the text ends decoding and is not counted as
// ill-formed. Returns the offset of the first ill-formed sequence, or npos when there is none.
size_t decodeUtf8(std::string_view text, std::u32string& codePoints, IllFormedPolicy policy);

// Appends the code point as UTF-8; a value past U+10FFFF appends nothing, and a surrogate is
// written as it is.
void appendUtf8(char32_t codePoint, std::string& text);

// Whether the length bytes at source form one well-formed UTF-8 sequence.
bool isLegalUtf8Sequence(const unsigned char* source, int length);

// Whether [*source, sourceEnd) is well-formed UTF-8; on failure *source points at the first
// ill-formed sequence.
bool isLegalUtf8String(const unsigned char** source, const unsigned char* sourceEnd);

// Converts UTF-8 into units of wideCharSize bytes (1: checked copy, 2: UTF-16, 4: UTF-32),
// strictly. resultPtr must have room for source.size() units; on success it is advanced past
// the units written. On failure errorPtr points at the offending input and the result is false.
bool convertUtf8ToWide(unsigned wideCharSize, const std::string& source, char*& resultPtr,
                       const unsigned char*& errorPtr);

// The UTF-16 text in the machine's byte order without its byte-order mark. A leading 0xFFFE
// means every unit is byte-swapped: the swapped units are written to `swapped`, which then
// holds the text the result views.
std::u16string_view utf16WithoutByteOrderMark(std::u16string_view units, std::u16string& swapped);

// Converts UTF-16 into UTF-8. A leading 0xFFFE makes the input read byte-swapped; a leading
// byte-order mark is dropped. An unpaired surrogate, or a pair cut off at the end, fails the
// conversion under kStop and reads as U+FFFD under kReplace. Empty input returns true and
// leaves utf8 as it was; a failure clears utf8.
bool convertUtf16ToUtf8String(const std::u16string& utf16, std::string& utf8,
                              IllFormedPolicy policy = IllFormedPolicy::kStop);

} // namespace engine2d
