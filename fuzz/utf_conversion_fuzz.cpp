// Converts arbitrary bytes as UTF-8 and as UTF-16 units; whatever converts must convert back
// to the same text (byte-order marks aside).
#include "core/support/utf16_text.h"
#include "core/support/utf_conversion.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// Goes from UTF-8 to UTF-16 and back. A null from the first step means the input was refused and
// passes; a null from the second is a failure.
void checkUtf8(const std::string& text)
{
    std::unique_ptr<char16_t[]> units(engine2d::utf8ToUtf16(text.c_str()));
    // A leading byte-order mark, plain or swapped, is read as one on the way back.
    if (!units || units[0] == 0xFEFF || units[0] == 0xFFFE)
    {
        return;
    }
    std::unique_ptr<char[]> back(engine2d::utf16ToUtf8(units.get()));
    if (!back || std::strcmp(back.get(), text.c_str()) != 0)
    {
        __builtin_trap();
    }
}

void checkUtf16(const uint8_t* data, size_t size)
{
    // An odd last byte is left out: 5 bytes make 2 units. The bytes are copied because the input
    // need not be aligned for char16_t.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    // The converters stop at the first zero unit, so the text is cut there too; otherwise the
    // comparison below would count a tail they never saw.
    units.resize(std::char_traits<char16_t>::length(units.c_str()));
    std::unique_ptr<char[]> utf8(engine2d::utf16ToUtf8(units.c_str()));
    if (!utf8)
    {
        return;
    }
    std::unique_ptr<char16_t[]> back(engine2d::utf8ToUtf16(utf8.get()));
    // Text that opens with a mark must still convert back, but its units are not compared.
    const bool hasMark = !units.empty() && (units[0] == 0xFEFF || units[0] == 0xFFFE);
    if (!back || (!hasMark && units != back.get()))
    {
        __builtin_trap();
    }
}

void checkLenientUtf32(const uint8_t* data, size_t size)
{
    // Eight slots are few on purpose: longer input exhausts the target, and the next call resumes
    // from where source was left. Twenty ASCII bytes take three calls, writing 8, 8 and 4.
    char32_t out[8];
    const unsigned char* source = data;
    const unsigned char* end = data + size;
    while (source < end)
    {
        char32_t* target = out;
        const engine2d::ConversionResult result = engine2d::convertUtf8ToUtf32(
            &source, end, &target, out + 8, engine2d::lenientConversion);
        if (result != engine2d::targetExhausted)
        {
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Passing c_str() builds a second string that ends at the first zero byte, so 41 00 42 is
    // checked as "A".
    checkUtf8(std::string(reinterpret_cast<const char*>(data), size).c_str());
    checkUtf16(data, size);
    checkLenientUtf32(data, size);
    return 0;
}
