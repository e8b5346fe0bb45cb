#pragma once

#include "net/Marshal.h"
#include "net/Octets.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace GNET
{

// Octets with a read position and the codecs of the wire format: big-endian fixed-width
// values, the compact integer forms, length-prefixed octets and UTF-16 strings. Writes append
// at the end; reads start at the read position and advance it. Every failed read throws
// Marshal::Exception; a read that fails part-way leaves the position where it stopped, so a
// caller that retries rolls back to its transaction mark.
class Marshal::OctetsStream
{
public:
    OctetsStream();
    // Shares the bytes; the read position starts at 0.
    explicit OctetsStream(const Octets& octets);
    // Shares the bytes; the copy's read position starts at 0.
    OctetsStream(const OctetsStream& other);
    // Shares the bytes and takes the read position too.
    OctetsStream& operator=(const OctetsStream& other);

    size_t size() const;
    const void* begin() const;
    const void* end() const;
    void* begin();
    void* end();
    OctetsStream& insert(void* position, const void* data, size_t size);
    OctetsStream& insert(void* position, const void* first, const void* last);
    // Makes room for size bytes in all (Octets::reserve), so appends up to it never copy.
    OctetsStream& reserve(size_t size);
    // Empties the bytes and moves the read position to 0.
    OctetsStream& clear();

    // The bytes, to share with a send queue or a packet.
    const Octets& octets() const;
    size_t position() const;
    size_t remaining() const;

    // Transaction marker: begin saves the read position, rollback restores it, and commit
    // drops the bytes already read once they reach 16384, so a long-lived receive stream is
    // not shifted on every frame.
    void begin_transaction();
    void rollback();
    void commit();

    OctetsStream& operator<<(int8_t value);
    OctetsStream& operator<<(uint8_t value);
    OctetsStream& operator<<(int16_t value);
    OctetsStream& operator<<(uint16_t value);
    OctetsStream& operator<<(int32_t value);
    OctetsStream& operator<<(uint32_t value);
    OctetsStream& operator<<(int64_t value);
    OctetsStream& operator<<(uint64_t value);
    OctetsStream& operator<<(float value);
    // A compact byte count, then the bytes.
    OctetsStream& operator<<(const Octets& octets);
    // UTF-8 text as a compact byte count and UTF-16 units, low byte first. The text ends at
    // its first zero byte; text that is not valid UTF-8 is written as an empty string.
    OctetsStream& operator<<(const std::string& text);
    OctetsStream& operator<<(const Marshal& value);
    OctetsStream& compact_uint32(uint32_t value);
    OctetsStream& compact_sint32(int32_t value);

    OctetsStream& operator>>(int8_t& value);
    OctetsStream& operator>>(uint8_t& value);
    OctetsStream& operator>>(int16_t& value);
    OctetsStream& operator>>(uint16_t& value);
    OctetsStream& operator>>(int32_t& value);
    OctetsStream& operator>>(uint32_t& value);
    OctetsStream& operator>>(int64_t& value);
    OctetsStream& operator>>(uint64_t& value);
    OctetsStream& operator>>(float& value);
    // Replaces the target's contents with a length-prefixed block.
    OctetsStream& operator>>(Octets& octets);
    // Reads a string written as above; COcts2Utf8 limits it to 2048 bytes.
    OctetsStream& operator>>(std::string& text);
    OctetsStream& operator>>(Marshal& value);
    OctetsStream& uncompact_uint32(uint32_t& value);
    OctetsStream& uncompact_sint32(int32_t& value);
    // Replaces the target's contents with exactly size bytes, without a prefix.
    OctetsStream& unmarshal_raw(Octets& target, size_t size);

    // Commit compacts once this many bytes have been read.
    static constexpr size_t kCommitThreshold = 16384;

private:
    void push_byte(const void* bytes, size_t size);
    void pop_byte(void* bytes, size_t size);
    uint8_t peek_byte() const;
    // The bytes for reading: never copies bytes shared with another stream.
    const Octets& readable() const
    {
        return m_data;
    }

    Octets m_data;
    size_t m_position;
    size_t m_transaction;
};

} // namespace GNET
