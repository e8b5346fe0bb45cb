/*
 * Encodes and decodes wire values on a byte buffer that grows at its end and is read from an
 * index. The typed writers for plain values end in push_byte, and the fixed-width reads end in
 * pop_byte, which checks the remaining count before it copies. Signed integers travel as the
 * unsigned type of the same width, while text and octets travel as a compact length followed by
 * their bytes. A caller decoding data that may be incomplete calls begin_transaction, reads, then
 * calls commit on success or rollback after an exception, because a composite read may already
 * have consumed its first part.
 */
#include "net/OctetsStream.h"

#include "core/support/byte_order.h"
#include "core/support/compact_uint32.h"
#include "net/COcts2Utf8.h"
#include "net/MarshalException.h"
#include "net/text_conversion.h"

#include <cstring>

namespace GNET
{

namespace
{

const char* const kPopByteText = "marshal::pop_byte\n";
const char* const kUncompactSint32Text = "uncompact_sint32\n";

// Reads the unsigned form and keeps its bits: sign extension of the narrow types.
template <typename Unsigned, typename Signed>
Marshal::OctetsStream& readSigned(Marshal::OctetsStream& stream, Signed& value)
{
    // The target is assigned only after the read succeeds, so a throw leaves it as it was. The
    // byte 0xFF read into an int8_t becomes -1.
    Unsigned bits;
    stream >> bits;
    value = static_cast<Signed>(bits);
    return stream;
}

} // namespace

Marshal::OctetsStream::OctetsStream() : m_position(0), m_transaction(0)
{
}

Marshal::OctetsStream::OctetsStream(const Octets& octets)
    : m_data(octets), m_position(0), m_transaction(0)
{
}

Marshal::OctetsStream::OctetsStream(const OctetsStream& other)
    : m_data(other.m_data), m_position(0), m_transaction(0)
{
}

Marshal::OctetsStream& Marshal::OctetsStream::operator=(const OctetsStream& other)
{
    if (this != &other)
    {
        m_data = other.m_data;
        m_position = other.m_position;
    }
    return *this;
}

size_t Marshal::OctetsStream::size() const
{
    return m_data.size();
}

const void* Marshal::OctetsStream::begin() const
{
    return m_data.begin();
}

const void* Marshal::OctetsStream::end() const
{
    return m_data.end();
}

// The writable view gives the stream its own copy when the bytes are shared, so a pointer taken
// earlier through the const overload may no longer point into this buffer.
void* Marshal::OctetsStream::begin()
{
    return m_data.begin();
}

void* Marshal::OctetsStream::end()
{
    return m_data.end();
}

// The read position is an index and is not adjusted here: bytes inserted before it shift which
// byte is read next.
Marshal::OctetsStream& Marshal::OctetsStream::insert(void* position, const void* data, size_t size)
{
    m_data.insert(position, data, size);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::insert(void* position, const void* first,
                                                     const void* last)
{
    m_data.insert(position, first, last);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::reserve(size_t size)
{
    m_data.reserve(size);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::clear()
{
    m_data.clear();
    m_position = 0;
    return *this;
}

const Octets& Marshal::OctetsStream::octets() const
{
    return m_data;
}

size_t Marshal::OctetsStream::position() const
{
    return m_position;
}

size_t Marshal::OctetsStream::remaining() const
{
    // The subtraction is unsigned and relies on the read position staying within the data, which
    // is why reads check the count before they advance.
    return m_data.size() - m_position;
}

void Marshal::OctetsStream::begin_transaction()
{
    m_transaction = m_position;
}

void Marshal::OctetsStream::rollback()
{
    m_position = m_transaction;
}

void Marshal::OctetsStream::commit()
{
    if (m_position >= kCommitThreshold)
    {
        // With 20000 bytes held and 16384 read, 3616 bytes move to the front and reading goes on
        // at 0. The transaction mark is not moved, so a new begin_transaction must come before the
        // next rollback.
        m_data.erase(0, m_position);
        m_position = 0;
    }
}

void Marshal::OctetsStream::push_byte(const void* bytes, size_t size)
{
    m_data.insert(m_data.end(), bytes, size);
}

void Marshal::OctetsStream::pop_byte(void* bytes, size_t size)
{
    // Comparing with the remaining count, rather than adding size to the position, cannot
    // overflow. The check comes first, so a failed read changes neither the position nor the
    // destination.
    if (remaining() < size)
    {
        throw Exception(kPopByteText);
    }
    // Read through the const view: the writable one would first copy bytes shared with
    // another stream, which made every read of a large shared buffer cost its whole size.
    std::memcpy(bytes, static_cast<const unsigned char*>(readable().begin()) + m_position, size);
    m_position += size;
}

// Leaves the position alone, so the compact decoders can choose a form by its first byte and then
// read that byte again as part of a wider word.
uint8_t Marshal::OctetsStream::peek_byte() const
{
    if (remaining() == 0)
    {
        throw Exception(kPopByteText);
    }
    return static_cast<const uint8_t*>(m_data.begin())[m_position];
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(int8_t value)
{
    return *this << static_cast<uint8_t>(value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(uint8_t value)
{
    push_byte(&value, 1);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(int16_t value)
{
    return *this << static_cast<uint16_t>(value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(uint16_t value)
{
    unsigned char bytes[2];
    engine2d::writeBigEndian(bytes, value, sizeof bytes);
    push_byte(bytes, sizeof bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(int32_t value)
{
    return *this << static_cast<uint32_t>(value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(uint32_t value)
{
    unsigned char bytes[4];
    engine2d::writeBigEndian(bytes, value, sizeof bytes);
    push_byte(bytes, sizeof bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(int64_t value)
{
    return *this << static_cast<uint64_t>(value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(uint64_t value)
{
    unsigned char bytes[8];
    engine2d::writeBigEndian(bytes, value, sizeof bytes);
    push_byte(bytes, sizeof bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(float value)
{
    // The bit pattern is copied, not converted: 1.0f is sent as 3F 80 00 00.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(const Octets& octets)
{
    compact_uint32(static_cast<uint32_t>(octets.size()));
    push_byte(octets.begin(), octets.size());
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(const std::string& text)
{
    std::u16string units;
    utf8ToUtf16(text.c_str(), units);
    Octets bytes(units.size() * 2);
    // The size must be set before the loop, which writes through a raw pointer and never extends
    // the buffer.
    bytes.resize(units.size() * 2);
    unsigned char* out = static_cast<unsigned char*>(bytes.begin());
    for (size_t i = 0; i < units.size(); ++i)
    {
        // Units go low byte first, unlike the integers of this format: the text "A" is sent as 02
        // 41 00, where 02 counts bytes, not units.
        engine2d::writeLittleEndian(out + 2 * i, units[i], 2);
    }
    return *this << bytes;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator<<(const Marshal& value)
{
    return value.marshal(*this);
}

// The leading bits of the first byte give the length: 0 for one byte, 10 for two, 110 for four and
// 111 for five. The limits keep a value clear of these tag bits, so 127 is written as 7F, 128 as
// 80 80 and 0x4000 as C0 00 40 00.
Marshal::OctetsStream& Marshal::OctetsStream::compact_uint32(uint32_t value)
{
    if (value < 0x80)
    {
        return *this << static_cast<uint8_t>(value);
    }
    if (value < 0x4000)
    {
        return *this << static_cast<uint16_t>(value | 0x8000);
    }
    if (value < 0x20000000)
    {
        return *this << (value | 0xC0000000u);
    }
    // The value may now use the top three bits itself, so the marker is a byte of its own and the
    // word follows unchanged.
    return *this << static_cast<uint8_t>(0xE0) << value;
}

// One bit below the length tag holds the sign and the rest hold the magnitude, which halves each
// range: 64 already takes two bytes, 80 40. The signed and unsigned forms must not be mixed:
// compact_uint32 writes 100 as 64, which uncompact_sint32 reads as -36.
Marshal::OctetsStream& Marshal::OctetsStream::compact_sint32(int32_t value)
{
    if (value >= 0)
    {
        const uint32_t v = static_cast<uint32_t>(value);
        if (v <= 63)
        {
            return *this << static_cast<uint8_t>(v);
        }
        if (v < 0x2000)
        {
            return *this << static_cast<uint16_t>(v | 0x8000);
        }
        if (v < 0x10000000)
        {
            return *this << (v | 0xC0000000u);
        }
        return *this << static_cast<uint8_t>(0xE0) << v;
    }
    // Unsigned negation: the magnitude of -2^31 does not fit an int32_t.
    const uint32_t m = 0u - static_cast<uint32_t>(value);
    // The sign bit is 0x40, 0x2000 or 0x10000000 by width, and 0x10 in the five-byte marker. So -5
    // becomes 45 and -300 (magnitude 0x12C) becomes A1 2C.
    if (m <= 63)
    {
        return *this << static_cast<uint8_t>(m | 0x40);
    }
    if (m < 0x2000)
    {
        return *this << static_cast<uint16_t>(m | 0xA000);
    }
    if (m < 0x10000000)
    {
        return *this << (m | 0xD0000000u);
    }
    return *this << static_cast<uint8_t>(0xF0) << m;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(int8_t& value)
{
    return readSigned<uint8_t>(*this, value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(uint8_t& value)
{
    pop_byte(&value, 1);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(int16_t& value)
{
    return readSigned<uint16_t>(*this, value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(uint16_t& value)
{
    unsigned char bytes[2];
    pop_byte(bytes, sizeof bytes);
    value = engine2d::readBigEndian16(bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(int32_t& value)
{
    return readSigned<uint32_t>(*this, value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(uint32_t& value)
{
    unsigned char bytes[4];
    pop_byte(bytes, sizeof bytes);
    value = engine2d::readBigEndian32(bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(int64_t& value)
{
    return readSigned<uint64_t>(*this, value);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(uint64_t& value)
{
    // Two words, high first: a read that runs out after the first word keeps it consumed.
    uint32_t high;
    uint32_t low;
    *this >> high >> low;
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    value = (uint64_t(high) << 32) | low;
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(float& value)
{
    uint32_t bits;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(Octets& octets)
{
    uint32_t size;
    // The prefix is consumed before the length is checked: a prefix of 5 with 3 bytes left throws
    // with the position just after the prefix.
    uncompact_uint32(size);
    return unmarshal_raw(octets, size);
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(std::string& text)
{
    Octets bytes;
    *this >> bytes;
    text = COcts2Utf8::getInstance().toUtf8(bytes);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::operator>>(Marshal& value)
{
    return value.unmarshal(*this);
}

Marshal::OctetsStream& Marshal::OctetsStream::uncompact_uint32(uint32_t& value)
{
    // Bytes missing anywhere throw as the fixed-width reads do; the five-byte form's marker is
    // taken before its word is read.
    struct Reader
    {
        OctetsStream& stream;

        uint8_t peekByte() const
        {
            return stream.peek_byte();
        }

        void skipByte() const
        {
            // Makes no check of its own, so it must follow a peekByte that found a byte.
            ++stream.m_position;
        }

        uint32_t readBigEndian(size_t width) const
        {
            // The buffer bounds the width at four; a width other than 2 is decoded as a four-byte
            // word.
            unsigned char bytes[4];
            stream.pop_byte(bytes, width);
            return width == 2 ? engine2d::readBigEndian16(bytes) : engine2d::readBigEndian32(bytes);
        }
    };
    Reader reader{*this};
    value = engine2d::readCompactUint32(reader);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::uncompact_sint32(int32_t& value)
{
    if (remaining() == 0)
    {
        throw Exception(kUncompactSint32Text);
    }
    const uint8_t first = peek_byte();
    // Negative forms negate in unsigned arithmetic, so the five-byte form carries -2^31.
    uint32_t bits = 0;
    // The high four bits settle both length and sign. The two- and four-byte cases read the peeked
    // byte again as part of their word; the others step over it.
    switch (first & 0xF0)
    {
    case 0x00:
    case 0x10:
    case 0x20:
    case 0x30:
        ++m_position;
        bits = first;
        break;
    case 0x40:
    case 0x50:
    case 0x60:
    case 0x70:
        ++m_position;
        // Clears the sign bit before negating: 0x45 gives 5, then -5.
        bits = 0u - (first & 0xBFu);
        break;
    case 0x80:
    case 0x90:
    {
        uint16_t word;
        *this >> word;
        bits = word & 0x7FFFu;
        break;
    }
    case 0xA0:
    case 0xB0:
    {
        uint16_t word;
        *this >> word;
        // The mask removes the tag and sign bits 0xA000 but keeps bit 12, which belongs to the
        // magnitude: 0xA12C gives 0x12C, so -300.
        bits = 0u - (word & 0x5FFFu);
        break;
    }
    case 0xC0:
        *this >> bits;
        bits &= 0x3FFFFFFFu;
        break;
    case 0xD0:
        *this >> bits;
        // Clears 0xD0000000, the tag and sign bits, leaving the 28-bit magnitude.
        bits = 0u - (bits & 0x2FFFFFFFu);
        break;
    case 0xE0:
        ++m_position;
        *this >> bits;
        break;
    default:
        ++m_position;
        *this >> bits;
        bits = 0u - bits;
        break;
    }
    value = static_cast<int32_t>(bits);
    return *this;
}

Marshal::OctetsStream& Marshal::OctetsStream::unmarshal_raw(Octets& target, size_t size)
{
    // Checked before the target is touched, so on failure it keeps its old contents and the
    // position stays put.
    if (size > remaining())
    {
        throw Exception();
    }
    target.replace(static_cast<const unsigned char*>(readable().begin()) + m_position, size);
    m_position += size;
    return *this;
}

} // namespace GNET
