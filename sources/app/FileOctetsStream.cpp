/*
 * Decodes a configuration table field by field from a ConfigFile. The unmarshal methods all end in
 * readBytes, which owns the rule for missing data: zeros are delivered and the position still
 * advances. The fields carry no tags, so callers must read them in the exact order and widths in
 * which they were written.
 */
#include "app/FileOctetsStream.h"

#include "core/log/SGLog.h"
#include "core/support/byte_order.h"
#include "core/support/compact_uint32.h"

#include <cstring>

FileOctetsStream::FileOctetsStream(const char* name, uint32_t offset)
{
    if (name == nullptr)
    {
        return;
    }
    m_name = name;
    m_source = openConfigFile(m_name, offset);
    // Positions are absolute within the source file, which may be a whole pak, so reading begins
    // at the table's start and not at 0.
    m_position = m_source.start;
}

FileOctetsStream::FileOctetsStream(const ConfigTableSource& source)
    : m_source{source.file, source.start, false}, m_position(source.start)
{
}

FileOctetsStream::~FileOctetsStream()
{
    if (m_source.isTableSource)
    {
        closeConfigFile(m_name);
    }
}

bool FileOctetsStream::hasFile() const
{
    return m_source.file != nullptr;
}

const std::string& FileOctetsStream::getName() const
{
    return m_name;
}

void FileOctetsStream::readBytes(void* data, size_t size)
{
    // Clearing first is what makes short reads harmless: readAt's count can be ignored, since
    // whatever it did not fill is already zero.
    std::memset(data, 0, size);
    if (m_source.file != nullptr)
    {
        m_source.file->readAt(m_position, data, size);
    }
    m_position += size;
}

uint32_t FileOctetsStream::readBigEndian(size_t size)
{
    // `size` may be at most 4, the length of this buffer.
    unsigned char bytes[4] = {};
    readBytes(bytes, size);
    return static_cast<uint32_t>(engine2d::readBigEndian(bytes, size));
}

int8_t FileOctetsStream::unmarshal_int8()
{
    return static_cast<int8_t>(readBigEndian(1));
}

int16_t FileOctetsStream::unmarshal_int16()
{
    return static_cast<int16_t>(readBigEndian(2));
}

int32_t FileOctetsStream::unmarshal_int32()
{
    return static_cast<int32_t>(readBigEndian(4));
}

float FileOctetsStream::unmarshal_float()
{
    const uint32_t bits = readBigEndian(4);
    float value = 0.0f;
    // The bits are copied, not converted: 0x3F800000 becomes 1.0f.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double FileOctetsStream::unmarshal_double()
{
    // The high half is read in its own statement because the operands of | have no fixed
    // evaluation order, and two reads in one expression could swap the halves.
    const uint64_t high = readBigEndian(4);
    const uint64_t bits = (high << 32) | readBigEndian(4);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool FileOctetsStream::unmarshal_bool()
{
    return readBigEndian(1) != 0;
}

std::string FileOctetsStream::unmarshal_string()
{
    const uint32_t length = uncompact_uint32();
    const uint64_t size = m_source.file != nullptr ? m_source.file->getSize() : 0;
    const uint64_t left = m_position < size ? size - m_position : 0;
    uint64_t kept = length;
    // With 2 bytes left, a length of 5 passes and gives 2 bytes and 3 zeros. With 100 left, a
    // length of 2000000 exceeds the limit of 1048576, so 100 bytes are kept, yet the position
    // still moves on by 2000000.
    if (length > left && length > kMaxPaddedStringBytes)
    {
        engine2d::SGLogWarning("FileOctetsStream %s: a string of %u bytes at %llu runs past the "
                              "end (%llu bytes left); only those are read",
                              m_name.c_str(), length, static_cast<unsigned long long>(m_position),
                              static_cast<unsigned long long>(left));
        kept = left;
    }
    std::string text(static_cast<size_t>(kept), '\0');
    readBytes(text.data(), text.size());
    // The position ends where the announced string ends, as if all of it had been read.
    m_position += length - kept;
    return text;
}

uint32_t FileOctetsStream::uncompact_uint32()
{
    // Bytes past the end of the table read as zeros, as in every read of this stream.
    struct Reader
    {
        FileOctetsStream& stream;

        uint8_t peekByte() const
        {
            const uint8_t first = static_cast<uint8_t>(stream.readBigEndian(1));
            // Undoes the step readBigEndian made, so the peeked byte is read again as part of the
            // value; this holds past the end too, where the position also moves.
            --stream.m_position;
            return first;
        }

        void skipByte() const
        {
            ++stream.m_position;
        }

        uint32_t readBigEndian(size_t width) const
        {
            return stream.readBigEndian(width);
        }
    };
    Reader reader{*this};
    // For example, the bytes 0x81 0x02 are read together as 0x8102 and masked with 0x7FFF, giving
    // 258.
    return engine2d::readCompactUint32(reader);
}
