/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Decoding is strict and gives up at
 * the first ill-formed sequence, while encoding goes on past an unpaired surrogate by writing a
 * replacement character.
 */
#include "net/utf16_text.h"

#include <cstdint>

namespace GNET
{

namespace
{

// Expects a valid code point, since it checks nothing; utf16ToUtf8 replaces lone surrogates before
// calling. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(uint32_t codePoint, std::string& out)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

bool utf8ToUtf16(const char* text, std::u16string& units)
{
    if (text == nullptr)
    {
        return false;
    }
    std::u16string result;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0)
    {
        const unsigned char lead = *p++;
        uint32_t codePoint;
        int continuations;
        uint32_t minimum;
        if (lead < 0x80)
        {
            result += static_cast<char16_t>(lead);
            continue;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            codePoint = lead & 0x1F;
            continuations = 1;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            codePoint = lead & 0x0F;
            continuations = 2;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            codePoint = lead & 0x07;
            continuations = 3;
            minimum = 0x10000;
        }
        else
        {
            // Stray continuation bytes end here, as do C0 and C1, which could only start overlong
            // forms, and F5 to FF, which lie past U+10FFFF.
            return false;
        }
        for (int i = 0; i < continuations; ++i)
        {
            // The terminating zero is not a continuation byte, so a cut-off sequence stops
            // here without reading past it.
            if ((*p & 0xC0) != 0x80)
            {
                return false;
            }
            codePoint = (codePoint << 6) | (*p++ & 0x3F);
        }
        // The lead byte ranges still let some bad sequences through: E0 80 80 decodes to 0, below
        // its minimum of 0x800, ED A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        {
            return false;
        }
        if (codePoint >= 0x10000)
        {
            // The remaining 20 bits split into two tens: U+1F600 leaves 0xF600, giving D83D and
            // DE00.
            codePoint -= 0x10000;
            result += static_cast<char16_t>(0xD800 | (codePoint >> 10));
            result += static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
        }
        else
        {
            result += static_cast<char16_t>(codePoint);
        }
    }
    // Swapping only at the end keeps the caller's string unchanged on every failure return.
    units.swap(result);
    return true;
}

std::string utf16ToUtf8(const char16_t* units, size_t count)
{
    std::string out;
    size_t i = 0;
    bool isSwapped = false;
    // 0xFFFE is the byte-order mark 0xFEFF with its bytes exchanged, so each later unit needs the
    // same exchange: 0x4100 is read as 0x0041.
    if (count > 0 && units[0] == 0xFFFE)
    {
        isSwapped = true;
        i = 1;
    }
    else if (count > 0 && units[0] == 0xFEFF)
    {
        i = 1;
    }
    const auto unitAt = [&](size_t index) -> uint32_t
    {
        const uint32_t unit = units[index];
        return isSwapped ? (((unit & 0xFF) << 8) | (unit >> 8)) : unit;
    };
    for (; i < count; ++i)
    {
        const uint32_t unit = unitAt(i);
        if (unit == 0)
        {
            break;
        }
        // The bound on i + 1 keeps the look-ahead inside count when a high surrogate is the last
        // unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count)
        {
            const uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                // The low half is used up here, and the loop steps past the high one.
                ++i;
                continue;
            }
        }
        // A lone high surrogate consumes just itself, so the unit after it is still converted:
        // D83D 0041 gives U+FFFD and then "A".
        appendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit, out);
    }
    return out;
}

} // namespace GNET
