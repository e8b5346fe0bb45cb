#pragma once

#include <cstddef>

namespace GNET
{

// A byte buffer shared copy-on-write: copies share one reference-counted representation,
// and every operation that can change bytes first takes a private copy when it is shared.
// The count is atomic, so copies may be released on the network and main threads at once;
// a single handle is still used by one thread at a time.
class Octets
{
public:
    Octets();
    explicit Octets(size_t capacity);
    Octets(const void* data, size_t size);
    Octets(const Octets& other);
    Octets& operator=(const Octets& other);
    virtual ~Octets();

    void swap(Octets& other);

    size_t size() const;
    size_t capacity() const;

    // The writable forms make the representation private first.
    void* begin();
    void* end();
    const void* begin() const;
    const void* end() const;

    // Makes the bytes private with room for size bytes. When the capacity is too small it
    // grows to the first of 16, 32, 64, ... that holds size bytes; past the largest buffer
    // (2^31 bytes) it throws std::length_error.
    Octets& reserve(size_t size);
    // Reserves size bytes and sets the length; new bytes are not cleared.
    Octets& resize(size_t size);
    Octets& replace(const void* data, size_t size);
    // Inserts before position, a pointer into [begin, end]. The source may lie inside this
    // buffer.
    Octets& insert(void* position, const void* data, size_t size);
    Octets& insert(void* position, const void* first, const void* last);
    Octets& erase(void* first, void* last);
    Octets& erase(size_t offset, size_t size);
    Octets& clear();

    bool operator==(const Octets& other) const;
    bool operator!=(const Octets& other) const;

    // Largest size and capacity of one buffer.
    static constexpr size_t kMaxSize = size_t(1) << 31;

private:
    struct Rep;

    static Rep* empty_rep();
    static Rep* allocate(size_t capacity);
    static void release(Rep* rep);
    unsigned char* data() const;
    bool overlaps(const void* source, size_t size) const;
    void make_private();
    void reallocate(size_t capacity);

    Rep* m_rep;
};

} // namespace GNET
