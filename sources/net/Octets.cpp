/*
 * Implements a copy-on-write byte buffer in which each handle points to a counted header with the
 * bytes right behind it. Copying a handle only raises the count. Changes go through reserve or
 * make_private, which give the handle a representation of its own before bytes or length are
 * written. Either may replace m_rep, so pointers into the buffer have to be fetched again
 * afterwards.
 */
#include "net/Octets.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace GNET
{

// One allocation: this header, then capacity bytes.
struct Octets::Rep
{
    uint32_t capacity;
    uint32_t length;
    std::atomic<uint32_t> references;
};

namespace
{

// Doubles from 16, so 17 gives 32 and 100 gives 128. The largest size is itself a power of two, so
// the result never passes it and fits the header's 32-bit fields.
size_t grownCapacity(size_t size)
{
    if (size > Octets::kMaxSize)
    {
        throw std::length_error("octets: size " + std::to_string(size) +
                                " exceeds the largest buffer");
    }
    size_t capacity = 16;
    while (capacity < size)
    {
        capacity *= 2;
    }
    return capacity;
}

} // namespace

// Shared by every empty handle. Its first reference is never released, so it is never freed.
Octets::Rep* Octets::empty_rep()
{
    // The permanent reference plus one per handle keeps the count above 1 while a handle is here,
    // so make_private always copies and this shared header's length is never written.
    static Rep rep{0, 0, 1};
    return &rep;
}

// The caller owns the single reference the new header starts with. The capacity is taken exactly,
// without rounding up.
Octets::Rep* Octets::allocate(size_t capacity)
{
    if (capacity > kMaxSize)
    {
        throw std::length_error("octets: capacity " + std::to_string(capacity) +
                                " exceeds the largest buffer");
    }
    void* memory = ::operator new(sizeof(Rep) + capacity);
    return new (memory) Rep{static_cast<uint32_t>(capacity), 0, 1};
}

void Octets::release(Rep* rep)
{
    // acq_rel: the thread that frees must see every other holder's last access.
    if (rep->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        // The header was built by placement new in raw memory, so it is destroyed by hand before
        // the memory is freed.
        rep->~Rep();
        ::operator delete(rep);
    }
}

unsigned char* Octets::data() const
{
    return reinterpret_cast<unsigned char*>(m_rep + 1);
}

Octets::Octets() : m_rep(empty_rep())
{
    m_rep->references.fetch_add(1, std::memory_order_relaxed);
}

Octets::Octets(size_t capacity) : m_rep(allocate(capacity))
{
}

Octets::Octets(const void* source, size_t size) : m_rep(allocate(size))
{
    if (size != 0)
    {
        std::memcpy(data(), source, size);
    }
    m_rep->length = static_cast<uint32_t>(size);
}

Octets::Octets(const Octets& other) : m_rep(other.m_rep)
{
    // Relaxed order is enough, because the other handle's own reference keeps the representation
    // alive meanwhile.
    m_rep->references.fetch_add(1, std::memory_order_relaxed);
}

Octets& Octets::operator=(const Octets& other)
{
    // Handles that already share, self-assignment included, need no change of count.
    if (m_rep != other.m_rep)
    {
        other.m_rep->references.fetch_add(1, std::memory_order_relaxed);
        release(m_rep);
        m_rep = other.m_rep;
    }
    return *this;
}

Octets::~Octets()
{
    release(m_rep);
}

void Octets::swap(Octets& other)
{
    std::swap(m_rep, other.m_rep);
}

size_t Octets::size() const
{
    return m_rep->length;
}

size_t Octets::capacity() const
{
    return m_rep->capacity;
}

const void* Octets::begin() const
{
    return data();
}

const void* Octets::end() const
{
    return data() + m_rep->length;
}

void* Octets::begin()
{
    // When the bytes are shared this moves the handle to a new copy, so pointers taken earlier
    // through the const forms no longer point into this buffer.
    make_private();
    return data();
}

void* Octets::end()
{
    make_private();
    return data() + m_rep->length;
}

void Octets::reallocate(size_t capacity)
{
    // Allocation comes first, so if it throws the handle still holds its old bytes.
    Rep* rep = allocate(capacity);
    rep->length = m_rep->length;
    if (m_rep->length != 0)
    {
        std::memcpy(reinterpret_cast<unsigned char*>(rep + 1), data(), m_rep->length);
    }
    release(m_rep);
    m_rep = rep;
}

void Octets::make_private()
{
    // acquire pairs with release(): once the count reads 1, earlier holders are done reading.
    if (m_rep->references.load(std::memory_order_acquire) > 1)
    {
        // Keeps the same capacity, which reserve relies on when it finds enough room and only
        // calls make_private.
        reallocate(m_rep->capacity);
    }
}

Octets& Octets::reserve(size_t size)
{
    if (m_rep->capacity >= size)
    {
        make_private();
    }
    else
    {
        // The new representation is private by construction, so both branches end with a count of
        // 1.
        reallocate(grownCapacity(size));
    }
    return *this;
}

Octets& Octets::resize(size_t size)
{
    reserve(size);
    // The length lives in the shared header, so it may be written only once reserve has made that
    // header private. Shrinking keeps the capacity.
    m_rep->length = static_cast<uint32_t>(size);
    return *this;
}

bool Octets::overlaps(const void* source, size_t size) const
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(source);
    const uintptr_t base = reinterpret_cast<uintptr_t>(data());
    // Both ranges are half-open: with 10 bytes at address 100, a source at 110 does not overlap,
    // while 4 bytes at 105 do.
    return size != 0 && first < base + m_rep->length && first + size > base;
}

Octets& Octets::replace(const void* source, size_t size)
{
    if (overlaps(source, size))
    {
        // The source is our own bytes: keep them alive through a possible reallocation.
        const Octets copy(source, size);
        return replace(copy.data(), size);
    }
    reserve(size);
    if (size != 0)
    {
        std::memcpy(data(), source, size);
    }
    m_rep->length = static_cast<uint32_t>(size);
    return *this;
}

Octets& Octets::insert(void* position, const void* source, size_t size)
{
    // The position may point into a shared representation: take its offset before
    // anything is copied.
    const unsigned char* at = static_cast<const unsigned char*>(position);
    assert(at >= data() && at <= data() + m_rep->length);
    const size_t offset = static_cast<size_t>(at - data());
    if (size == 0)
    {
        return *this;
    }
    if (overlaps(source, size))
    {
        const Octets copy(source, size);
        // The copy has its own allocation, so the second call passes the overlap test and does the
        // insertion.
        return insert(data() + offset, copy.data(), size);
    }
    const size_t length = m_rep->length;
    // Subtracting from the limit cannot wrap, because length never exceeds kMaxSize; adding size
    // to length could.
    if (size > kMaxSize - length)
    {
        throw std::length_error("octets: inserting " + std::to_string(size) + " bytes into " +
                                std::to_string(length) + " exceeds the largest buffer");
    }
    reserve(length + size);
    unsigned char* bytes = data();
    // The tail moves first and may overlap its new place, hence memmove. Inserting "XY" at offset
    // 1 of "abcd" shifts "bcd" to offset 3, then fills the gap to give "aXYbcd".
    std::memmove(bytes + offset + size, bytes + offset, length - offset);
    std::memcpy(bytes + offset, source, size);
    m_rep->length = static_cast<uint32_t>(length + size);
    return *this;
}

Octets& Octets::insert(void* position, const void* first, const void* last)
{
    const size_t size = static_cast<size_t>(static_cast<const unsigned char*>(last) -
                                            static_cast<const unsigned char*>(first));
    return insert(position, first, size);
}

Octets& Octets::erase(void* first, void* last)
{
    const size_t offset = static_cast<size_t>(static_cast<unsigned char*>(first) - data());
    const size_t size =
        static_cast<size_t>(static_cast<unsigned char*>(last) - static_cast<unsigned char*>(first));
    return erase(offset, size);
}

Octets& Octets::erase(size_t offset, size_t size)
{
    // The range must lie within the current length; the subtraction form avoids a wrapping offset
    // + size.
    assert(offset <= m_rep->length && size <= m_rep->length - offset);
    if (size == 0)
    {
        return *this;
    }
    make_private();
    unsigned char* bytes = data();
    // Erasing 2 bytes at offset 1 of "abcde" moves "de" down to offset 1, leaving "ade" with
    // length 3.
    std::memmove(bytes + offset, bytes + offset + size, m_rep->length - offset - size);
    m_rep->length -= static_cast<uint32_t>(size);
    return *this;
}

Octets& Octets::clear()
{
    // A shared buffer is copied before its length drops to 0, so the other holders keep their
    // bytes.
    make_private();
    m_rep->length = 0;
    return *this;
}

bool Octets::operator==(const Octets& other) const
{
    // Both handles are const here, so begin() picks the read-only form and comparing never copies
    // a shared buffer.
    return size() == other.size() &&
           (size() == 0 || std::memcmp(begin(), other.begin(), size()) == 0);
}

bool Octets::operator!=(const Octets& other) const
{
    return !(*this == other);
}

} // namespace GNET
