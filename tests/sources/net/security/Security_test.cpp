/*
 * Checks the factory that makes security objects from a numeric type, and the two types that use
 * no key: one passes bytes through, the other replaces them with random ones.
 */
#include "net/security/Security.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace GNET
{
namespace
{

TEST(Security, CreatesByTypeId)
{
    for (uint32_t type = 0; type < 8; ++type)
    {
        SCOPED_TRACE(type);
        Security::Pointer security(Security::Create(type));
        ASSERT_TRUE(security);
        EXPECT_EQ(security->GetType(), type);
        Security::Pointer clone(security->Clone());
        EXPECT_EQ(clone->GetType(), type);
        EXPECT_NE(clone.get(), security.get());
    }
    // Types 0 to 7 exist, so 8 is the first number past the end. Unknown types give a null
    // pointer, not an exception.
    EXPECT_EQ(Security::Create(8), nullptr);
    EXPECT_EQ(Security::Create(0xFFFFFFFF), nullptr);
}

TEST(Security, NullLeavesBytesAndRandomOverwritesThem)
{
    Security::Pointer identity(Security::Create(Security::kNullSecurity));
    Octets data("abc", 3);
    EXPECT_EQ(identity->Final(identity->Update(data)), Octets("abc", 3));

    Security::Pointer random(Security::Create(Security::kRandom));
    std::set<std::string> draws;
    for (int i = 0; i < 4; ++i)
    {
        // The buffer starts as 16 zero bytes, so an Update that wrote nothing would show up in the
        // last check.
        Octets bytes(std::string(16, '\0').data(), 16);
        random->Update(bytes);
        EXPECT_EQ(bytes.size(), 16u);
        draws.insert(std::string(static_cast<const char*>(bytes.begin()), bytes.size()));
    }
    // A set drops duplicates, so a size of 4 means that the four draws all differ.
    EXPECT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws.count(std::string(16, '\0')), 0u);
}

} // namespace
} // namespace GNET
