#include "core/base/TypeInfo.h"

#include <gtest/gtest.h>

namespace engine2d
{
class TypeInfoProbe
{
};
} // namespace engine2d

TEST(TypeInfo, HashIgnoresCaseAndFollowsTheMangledName)
{
    EXPECT_EQ(engine2d::hashTypeName("abc"), 0x64A0AC80u);
    EXPECT_EQ(engine2d::hashTypeName("ABC"), 0x64A0AC80u);
    EXPECT_EQ(engine2d::hashTypeName(""), 0u);
    EXPECT_EQ(engine2d::hashTypeName(nullptr), 0u);
    EXPECT_EQ(engine2d::hashTypeName("\xE9"), 0xE9u) << "bytes above 0x7F stay as they are";
    EXPECT_EQ(engine2d::hashTypeInfoName(typeid(engine2d::TypeInfoProbe)),
              engine2d::hashTypeName("N8engine2d13TypeInfoProbeE"));
}
