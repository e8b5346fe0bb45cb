/*
 * Reads a binary document front to back from a borrowed buffer, keeping a byte index and a bit
 * index within that byte. Compact integers are taken bit by bit and then aligned to the next byte,
 * so that raw reads can work on whole bytes. The first failure sticks until reset: later reads
 * stop advancing and give fallback values, so a caller can check hasFailed after several reads.
 * The string table must be read before any reference into it.
 */
#include "extension/sgb/format/DocumentCursor.h"

#include "core/log/SGLog.h"
#include "extension/sgb/format/sgb_format.h"

#include <cstring>

namespace engine2d::extension::sgb
{

namespace
{

// A 32-bit value needs at most 32 zero bits before the marker bit (0xFFFFFFFF is n = 2^32);
// a longer run is corrupt data, such as a run of zero bytes.
constexpr int kMaxGammaZeroBits = 32;

} // namespace

void DocumentCursor::reset(const uint8_t* bytes, size_t size, const std::string& name)
{
    m_bytes = bytes;
    // The buffer is not copied and must outlive the reads; a null one counts as empty, so reading
    // a byte from it fails instead of touching it.
    m_size = bytes != nullptr ? size : 0;
    m_byteIndex = 0;
    m_bitIndex = 0;
    m_hasFailed = false;
    m_name = name;
    m_strings.clear();
}

bool DocumentCursor::hasFailed() const
{
    return m_hasFailed;
}

const std::string& DocumentCursor::getName() const
{
    return m_name;
}

void DocumentCursor::fail(const std::string& what)
{
    if (m_hasFailed)
    {
        return;
    }
    m_hasFailed = true;
    SGLogError("sgbi %s: %s at byte %zu of %zu", m_name.c_str(), what.c_str(), m_byteIndex, m_size);
}

size_t DocumentCursor::getByteIndex() const
{
    return m_byteIndex;
}

int DocumentCursor::getBitIndex() const
{
    return m_bitIndex;
}

size_t DocumentCursor::bytesLeft() const
{
    return m_byteIndex < m_size ? m_size - m_byteIndex : 0;
}

bool DocumentCursor::hasBytes(size_t count, const char* what)
{
    if (m_hasFailed)
    {
        return false;
    }
    // Comparing with what is left, instead of adding to the index, keeps a huge count from
    // overflowing. A partly used byte still counts as left.
    if (count > bytesLeft())
    {
        fail(std::string(what) + " runs past the end");
        return false;
    }
    return true;
}

bool DocumentCursor::readBit()
{
    if (!hasBytes(1, "a bit-coded integer"))
    {
        return false;
    }
    const bool bit = ((m_bytes[m_byteIndex] >> m_bitIndex) & 1) != 0;
    if (++m_bitIndex == 8)
    {
        m_bitIndex = 0;
        ++m_byteIndex;
    }
    return bit;
}

void DocumentCursor::alignToByte()
{
    if (m_bitIndex != 0)
    {
        m_bitIndex = 0;
        ++m_byteIndex;
    }
}

uint64_t DocumentCursor::readEliasGamma()
{
    int zeroBits = 0;
    while (!readBit())
    {
        // readBit also gives false on failure, which must not be taken for a zero bit.
        if (m_hasFailed)
        {
            return 0;
        }
        if (++zeroBits > kMaxGammaZeroBits)
        {
            fail("a compact integer longer than 32 bits");
            return 0;
        }
    }
    // The marker is the leading 1 and the bits after it come highest first, while each byte is
    // read from its lowest bit: 0x0C gives two zeros, the marker, then 1 and 0, so the number
    // grows 1, 3, 6.
    uint64_t number = 1;
    for (int bit = 0; bit < zeroBits; ++bit)
    {
        number = (number << 1) | (readBit() ? 1u : 0u);
    }
    alignToByte();
    // A valid code is at least 1, so 0 is free to mean failure.
    return m_hasFailed ? 0 : number;
}

uint32_t DocumentCursor::readCompactUnsigned()
{
    const uint64_t number = readEliasGamma();
    // Codes start at 1, so the value is stored one higher: code 6 is 5 and code 1 is 0.
    return number == 0 ? 0 : static_cast<uint32_t>(number - 1);
}

int32_t DocumentCursor::readCompactSigned()
{
    const uint64_t number = readEliasGamma();
    // Odd codes are zero or positive, even ones negative: 1, 2, 3, 4, 5 give 0, -1, 1, -2, 2. The
    // negation is done unsigned, where wrapping is defined, and a failed 0 stays 0.
    const uint64_t magnitude = (number & 1) != 0 ? (number - 1) / 2 : number / 2;
    const uint64_t value = (number & 1) != 0 ? magnitude : 0 - magnitude;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

float DocumentCursor::readPackedFloat()
{
    const uint8_t form = readRawByte();
    switch (static_cast<FloatForm>(form))
    {
    case FloatForm::kZero:
        return 0.0f;
    case FloatForm::kOne:
        return 1.0f;
    case FloatForm::kMinusOne:
        return -1.0f;
    case FloatForm::kHalf:
        return 0.5f;
    case FloatForm::kInteger:
        return static_cast<float>(readCompactSigned());
    default:
        break;
    }
    if (!hasBytes(4, "a 4-byte raw float"))
    {
        return 0.0f;
    }
    // The bytes come lowest first and are joined by shifts, so the host's byte order does not
    // matter here.
    const uint32_t bits = static_cast<uint32_t>(m_bytes[m_byteIndex]) |
                          static_cast<uint32_t>(m_bytes[m_byteIndex + 1]) << 8 |
                          static_cast<uint32_t>(m_bytes[m_byteIndex + 2]) << 16 |
                          static_cast<uint32_t>(m_bytes[m_byteIndex + 3]) << 24;
    m_byteIndex += 4;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint8_t DocumentCursor::readRawByte()
{
    if (!hasBytes(1, "a raw byte"))
    {
        return 0;
    }
    return m_bytes[m_byteIndex++];
}

bool DocumentCursor::readRawBool()
{
    return readRawByte() != 0;
}

std::string DocumentCursor::readUTF8()
{
    if (!hasBytes(2, "a 2-byte string length"))
    {
        return std::string();
    }
    // The length is stored highest byte first, unlike the raw float: 0x01 0x02 means 258.
    const size_t length = static_cast<size_t>(m_bytes[m_byteIndex]) << 8 | m_bytes[m_byteIndex + 1];
    m_byteIndex += 2;
    if (!hasBytes(length, ("a string of " + std::to_string(length) + " bytes").c_str()))
    {
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(m_bytes + m_byteIndex);
    // The cursor skips the full length, while the returned text ends at the first zero byte if
    // there is one.
    m_byteIndex += length;
    return std::string(text, strnlen(text, length));
}

std::string DocumentCursor::readStringRef()
{
    const uint32_t index = readCompactUnsigned();
    if (m_hasFailed)
    {
        return std::string();
    }
    if (index >= m_strings.size())
    {
        fail("string reference " + std::to_string(index) + " is past the table of " +
             std::to_string(m_strings.size()) + " strings");
        return std::string();
    }
    return m_strings[index];
}

uint32_t DocumentCursor::readCount(const char* what, size_t minItemBytes)
{
    const uint32_t count = readCompactUnsigned();
    if (m_hasFailed)
    {
        return 0;
    }
    // Refusing an impossible count here keeps callers from reserving memory for it; the 64-bit
    // product stops 0x80000000 items of 2 bytes from wrapping to 0.
    if (static_cast<uint64_t>(count) * minItemBytes > bytesLeft())
    {
        fail(std::string(what) + " count " + std::to_string(count) + " needs more than the " +
             std::to_string(bytesLeft()) + " bytes left");
        return 0;
    }
    return count;
}

uint32_t DocumentCursor::readPropertyKind()
{
    const uint32_t kind = readCompactUnsigned();
    if (!m_hasFailed && kind >= kPropertyKindCount)
    {
        fail("unknown property kind " + std::to_string(kind));
        return 0;
    }
    return kind;
}

void DocumentCursor::readStringTable()
{
    m_strings.clear();
    // Each string takes at least its 2-byte length.
    const uint32_t count = readCount("string table", 2);
    m_strings.reserve(count);
    for (uint32_t i = 0; i < count && !m_hasFailed; ++i)
    {
        m_strings.push_back(readUTF8());
    }
}

const std::vector<std::string>& DocumentCursor::getStringTable() const
{
    return m_strings;
}

} // namespace engine2d::extension::sgb
