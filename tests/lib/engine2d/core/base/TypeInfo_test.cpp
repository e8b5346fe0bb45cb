/*
 * Checks the case-blind hash of type names and the list of classes an object's address can be read
 * as. The small class family below covers the layouts that matter: a first base, a second base, a
 * virtual base and a private one.
 */
#include "core/base/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace engine2d
{
// Declared in engine2d rather than in the unnamed namespace, because the test spells out its
// mangled name.
class TypeInfoProbe
{
};
} // namespace engine2d

namespace
{

struct Root
{
    virtual ~Root() = default;
    int rootField = 0;
};
struct Middle : Root
{
};
struct Mixin
{
    virtual ~Mixin() = default;
    int mixinField = 0;
};
struct Shared
{
    virtual ~Shared() = default;
};
// Middle starts the object; Mixin sits after it, Shared is virtual: neither shares its address.
struct Leaf : Middle, Mixin, virtual Shared
{
};
struct Hidden : private Root
{
};

} // namespace

TEST(TypeInfo, HashIgnoresCaseAndFollowsTheMangledName)
{
    EXPECT_EQ(engine2d::hashTypeName("abc"), 0x64A0AC80u);
    EXPECT_EQ(engine2d::hashTypeName("ABC"), 0x64A0AC80u);
    EXPECT_EQ(engine2d::hashTypeName(""), 0u);
    EXPECT_EQ(engine2d::hashTypeName(nullptr), 0u);
    // The byte has to be widened as unsigned; as a signed char it would give 0xFFFFFFE9.
    EXPECT_EQ(engine2d::hashTypeName("\xE9"), 0xE9u) << "bytes above 0x7F stay as they are";
    // The mangled name puts a length before each part: 8 for engine2d, 13 for TypeInfoProbe.
    EXPECT_EQ(engine2d::hashTypeInfoName(typeid(engine2d::TypeInfoProbe)),
              engine2d::hashTypeName("N8engine2d13TypeInfoProbeE"));
}

TEST(TypeInfo, ClassesAtSameAddressFollowOnlyTheBasesAPointerCanBeReadAs)
{
    struct Case
    {
        const char* name;
        const std::type_info& type;
        std::vector<const std::type_info*> expected;
    };
    const Case cases[] = {
        {"leaf", typeid(Leaf), {&typeid(Leaf), &typeid(Middle), &typeid(Root)}},
        {"single chain", typeid(Middle), {&typeid(Middle), &typeid(Root)}},
        {"root", typeid(Root), {&typeid(Root)}},
        {"private base", typeid(Hidden), {&typeid(Hidden)}},
        {"no class", typeid(int), {&typeid(int)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<const std::type_info*> classes = engine2d::classesAtSameAddress(c.type);
        // std::equal below takes its length from the first list only, so the sizes must match
        // before it runs.
        ASSERT_EQ(classes.size(), c.expected.size());
        // type_info objects are compared by value, since one type may have more than one such
        // object.
        EXPECT_TRUE(std::equal(classes.begin(), classes.end(), c.expected.begin(),
                               [](const std::type_info* a, const std::type_info* b)
                               { return *a == *b; }));
    }
}
