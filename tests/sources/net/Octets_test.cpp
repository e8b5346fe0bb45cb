#include "net/Octets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace GNET
{
namespace
{

// Read-only access, which never copies.
const void* bytesOf(const Octets& octets)
{
    return octets.begin();
}

TEST(Octets, DefaultHandlesShareTheEmptyRepresentation)
{
    // Freeing the static representation would be a bad free that the sanitizer reports.
    for (int i = 0; i < 100; ++i)
    {
        Octets a;
        Octets b(a);
        Octets c;
        c = b;
        EXPECT_EQ(a.size(), 0u);
        EXPECT_EQ(a.capacity(), 0u);
    }
    Octets cleared;
    cleared.clear();
    EXPECT_EQ(cleared.size(), 0u);
    EXPECT_EQ(Octets().capacity(), 0u);
}

TEST(Octets, GrowthDoublesFrom16)
{
    struct Case
    {
        const char* name;
        size_t initialCapacity;
        size_t initialSize;
        size_t newSize;
        size_t capacity;
    };
    const Case cases[] = {
        {"default, one byte", 0, 0, 1, 16},
        {"default, 17 bytes", 0, 0, 17, 32},
        {"16 grown to 17", 16, 16, 17, 32},
        {"capacity 20 grown to 21", 20, 0, 21, 32},
        {"capacity 20 filled to 20", 20, 0, 20, 20},
        {"default, 1000 bytes", 0, 0, 1000, 1024},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Octets octets = c.initialCapacity == 0 ? Octets() : Octets(c.initialCapacity);
        octets.resize(c.initialSize);
        std::vector<unsigned char> bytes(c.newSize - c.initialSize, 0x5A);
        octets.insert(octets.end(), bytes.data(), bytes.size());
        EXPECT_EQ(octets.size(), c.newSize);
        EXPECT_EQ(octets.capacity(), c.capacity);
    }
    Octets exact("abc", 3);
    EXPECT_EQ(exact.capacity(), 3u);
    EXPECT_THROW(Octets().reserve(Octets::kMaxSize + 1), std::length_error);
}

TEST(Octets, CopyOnWrite)
{
    Octets a("hello", 5);
    Octets b(a);
    EXPECT_EQ(bytesOf(a), bytesOf(b)) << "copies share bytes";

    static_cast<char*>(b.begin())[0] = 'j';
    EXPECT_EQ(std::memcmp(a.begin(), "hello", 5), 0);
    EXPECT_EQ(std::memcmp(bytesOf(b), "jello", 5), 0);

    // The sole holder writes in place.
    const void* before = bytesOf(a);
    EXPECT_EQ(a.begin(), before);
    a.erase(0, 1);
    EXPECT_EQ(a, Octets("ello", 4));
    EXPECT_EQ(bytesOf(a), before);

    // Assignment releases the old representation; assignment to itself changes nothing.
    Octets c("xyz", 3);
    c = a;
    c = c;
    EXPECT_EQ(c, a);
    c.clear();
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(a.size(), 4u);

    Octets d("12", 2);
    d.swap(a);
    EXPECT_EQ(a, Octets("12", 2));
    EXPECT_EQ(d, Octets("ello", 4));
}

TEST(Octets, EditsWithSourcesInsideTheBuffer)
{
    Octets octets("abcdef", 6);
    // Position from a shared representation: the offset still counts.
    Octets shared(octets);
    const char* base = static_cast<const char*>(bytesOf(octets));
    octets.insert(const_cast<char*>(base) + 2, "XY", 2);
    EXPECT_EQ(octets, Octets("abXYcdef", 8));
    EXPECT_EQ(shared, Octets("abcdef", 6));

    // Inserting a range of its own bytes, across a reallocation.
    Octets self("0123456789abcdef", 16);
    const char* own = static_cast<const char*>(bytesOf(self));
    self.insert(self.begin(), own + 8, own + 16);
    EXPECT_EQ(self, Octets("89abcdef0123456789abcdef", 24));

    self.replace(static_cast<const char*>(bytesOf(self)) + 4, 4);
    EXPECT_EQ(self, Octets("cdef", 4));

    char* bytes = static_cast<char*>(self.begin());
    self.erase(bytes + 1, bytes + 3);
    EXPECT_EQ(self, Octets("cf", 2));
    self.erase(bytes, bytes);
    EXPECT_EQ(self, Octets("cf", 2));
}

TEST(Octets, CopiesReleasedOnTwoThreads)
{
    // A plain count loses updates here: the representation is freed early (a sanitizer
    // report) or kept with a count above one, which makes the last write below copy.
    Octets original("shared bytes", 12);
    const void* before = bytesOf(original);
    const auto churn = [&original]() {
        for (int i = 0; i < 200000; ++i)
        {
            Octets copy(original);
            Octets other;
            other = copy;
        }
    };
    std::thread first(churn);
    std::thread second(churn);
    first.join();
    second.join();
    EXPECT_EQ(original.begin(), before);
}

} // namespace
} // namespace GNET
