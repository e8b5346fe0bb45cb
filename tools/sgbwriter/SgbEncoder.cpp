/*
 * Appends encoded values to one growing byte vector in the order of the calls. Both compact
 * integer forms map their value to a positive number and share gammaCode, while packedFloat picks
 * a form byte and falls back to rawPackedFloat. Each call ends on a whole byte, so encoded runs
 * can be joined by plain concatenation.
 */
#include "sgbwriter/SgbEncoder.h"

#include "extension/sgb/format/sgb_format.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace sgbwriter
{

using engine2d::extension::sgb::FloatForm;

void SgbEncoder::rawByte(uint8_t value)
{
    m_bytes.push_back(value);
}

void SgbEncoder::rawBool(bool value)
{
    m_bytes.push_back(value ? 1 : 0);
}

void SgbEncoder::rawBytes(const std::vector<uint8_t>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

// The number must be at least 1, since the search below needs a set bit; both callers guarantee
// it. For 5 (binary 101) highBit is 2, the bit sequence is 0,0,1,0,1, and filling from the lowest
// bit gives the byte 0x14.
void SgbEncoder::gammaCode(uint64_t number)
{
    int highBit = 63;
    while (((number >> highBit) & 1) == 0)
    {
        --highBit;
    }
    // highBit zeros, the marker 1, then bits highBit-1 down to 0.
    std::vector<bool> bits(static_cast<size_t>(highBit), false);
    for (int bit = highBit; bit >= 0; --bit)
    {
        bits.push_back(((number >> bit) & 1) != 0);
    }
    for (size_t first = 0; first < bits.size(); first += 8)
    {
        uint8_t byte = 0;
        for (size_t bit = 0; bit < 8 && first + bit < bits.size(); ++bit)
        {
            if (bits[first + bit])
            {
                byte = static_cast<uint8_t>(byte | (1u << bit));
            }
        }
        m_bytes.push_back(byte);
    }
}

void SgbEncoder::compactUnsigned(uint32_t value)
{
    // Widened before adding, because 4294967295 + 1 would wrap to 0 in 32 bits.
    gammaCode(static_cast<uint64_t>(value) + 1);
}

void SgbEncoder::compactSigned(int32_t value)
{
    // In 64 bits, doubling and negating -2147483648 gives 4294967296 without overflow. As smaller
    // examples, 3 becomes 7 and -3 becomes 6.
    const int64_t wide = value;
    gammaCode(wide >= 0 ? static_cast<uint64_t>(2 * wide + 1) : static_cast<uint64_t>(-2 * wide));
}

void SgbEncoder::packedFloat(float value)
{
    // -0 compares equal to 0, so the sign bit is needed to keep it out of the zero form.
    const bool isPositiveZero = value == 0.0f && !std::signbit(value);
    if (isPositiveZero)
    {
        rawByte(static_cast<uint8_t>(FloatForm::kZero));
    }
    else if (value == 1.0f)
    {
        rawByte(static_cast<uint8_t>(FloatForm::kOne));
    }
    else if (value == -1.0f)
    {
        rawByte(static_cast<uint8_t>(FloatForm::kMinusOne));
    }
    else if (value == 0.5f)
    {
        rawByte(static_cast<uint8_t>(FloatForm::kHalf));
    }
    else if (value != 0.0f && std::trunc(value) == value && value >= -2147483648.0f &&
             value < 2147483648.0f)
    {
        rawByte(static_cast<uint8_t>(FloatForm::kInteger));
        // The range test makes this cast exact; its upper bound is exclusive because 2147483648
        // does not fit an int32_t. NaN never gets here, as it is not equal to itself.
        compactSigned(static_cast<int32_t>(value));
    }
    else
    {
        rawPackedFloat(value);
    }
}

void SgbEncoder::rawPackedFloat(float value)
{
    rawByte(static_cast<uint8_t>(FloatForm::kRaw));
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    // Shifting fixes the byte order on any host: 1.0f, with bits 0x3F800000, is written as 00 00
    // 80 3F.
    for (int shift = 0; shift < 32; shift += 8)
    {
        rawByte(static_cast<uint8_t>(bits >> shift));
    }
}

bool SgbEncoder::string(const std::string& text)
{
    if (text.size() > 0xFFFF)
    {
        return false;
    }
    // High byte first: a length of 300 is written as 01 2C.
    rawByte(static_cast<uint8_t>(text.size() >> 8));
    rawByte(static_cast<uint8_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return true;
}

const std::vector<uint8_t>& SgbEncoder::bytes() const
{
    return m_bytes;
}

std::vector<uint8_t> SgbEncoder::takeBytes()
{
    // Moves the buffer out, so the result should be taken once, after the last append.
    return std::move(m_bytes);
}

} // namespace sgbwriter
