/*
 * Tests which names the registry accepts, how it finds, replaces and removes native methods, and
 * how BridgeValue converts between number types. The registry is one shared object, so its tests
 * use a fixture that purges it before and after each test. The value test needs no such state and
 * runs without the fixture.
 */
#include "scripting/lua/bridge/BridgeRegistry.h"

#include "lib/engine2d/scripting/lua/bridge/bridge_test_class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine2d_test
{

namespace
{

using engine2d::BridgeRegistry;
using engine2d::BridgeValue;

using BridgeRegistryTest = BridgeTestBase;

// The result identifies the function: a later registration that returns 2 can be told apart from
// this one.
BridgeValue returnsOne(lua_State*, const std::vector<BridgeValue>&)
{
    return BridgeValue::makeInt(1);
}

// One flag per case drives four checks that must agree: the return value, a silent log, and
// whether the class and the method can be found afterwards.
TEST_F(BridgeRegistryTest, RefusesNamesScriptsCannotCall)
{
    struct Case
    {
        const char* name;
        // A std::string rather than a C string, as the zero byte case needs all 7 characters: five
        // letters, the zero and the x.
        std::string className;
        std::string selector;
        bool isRegistered;
    };
    // C3 A9 is a complete two-byte UTF-8 sequence, while "buy\xC3" ends after the lead byte, and
    // FF occurs nowhere in UTF-8.
    const Case cases[] = {
        {"plain", "Store", "buy:count:", true},
        {"UTF-8", "Magasin\xC3\xA9", "acheter\xC3\xA9:", true},
        {"empty class", "", "buy", false},
        {"empty selector", "Store", "", false},
        {"class not UTF-8", "Store\xFF", "buy", false},
        {"selector not UTF-8", "Store", "buy\xC3", false},
        {"zero byte", std::string("Store\0x", 7), "buy", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the purge, the "Store" class left by the first case would make hasClass true for
        // the later refused selectors.
        BridgeRegistry::purgeSharedRegistry();
        BridgeRegistry* registry = BridgeRegistry::sharedRegistry();
        testing::internal::CaptureStdout();
        EXPECT_EQ(registry->registerMethod(c.className, c.selector, returnsOne), c.isRegistered);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(logged.empty(), c.isRegistered) << logged;
        EXPECT_EQ(registry->hasClass(c.className), c.isRegistered);
        EXPECT_EQ(registry->findMethod(c.className, c.selector) != nullptr, c.isRegistered);
    }
    testing::internal::CaptureStdout();
    // Valid names do not help when there is no function to call. The output is captured only to
    // keep it out of the test log.
    EXPECT_FALSE(BridgeRegistry::sharedRegistry()->registerMethod("Store", "buy", nullptr));
    testing::internal::GetCapturedStdout();
}

TEST_F(BridgeRegistryTest, FindsMethodsBySelectorAndReplaces)
{
    BridgeRegistry* registry = BridgeRegistry::sharedRegistry();
    ASSERT_TRUE(registry->registerMethod("Store", "buy:", returnsOne));
    ASSERT_TRUE(registry->registerMethod(
        "Store", "buy:", [](lua_State*, const auto&) { return BridgeValue::makeInt(2); }));
    // Selectors match exactly, colons included, so "buy" does not find "buy:".
    EXPECT_EQ(registry->findMethod("Store", "buy"), nullptr);
    EXPECT_EQ(registry->findMethod("Other", "buy:"), nullptr);
    const BridgeRegistry::Method* method = registry->findMethod("Store", "buy:");
    ASSERT_NE(method, nullptr);
    // The second registration won, hence 2. Neither function looks at its parameters, so a null
    // Lua state will do here.
    EXPECT_EQ((*method)(nullptr, {}).getInt(), 2);
    registry->unregisterClass("Store");
    EXPECT_FALSE(registry->hasClass("Store"));
    EXPECT_EQ(BridgeRegistry::countArguments("ping"), 0u);
    EXPECT_EQ(BridgeRegistry::countArguments("a::"), 2u);
}

TEST(BridgeValue, NumericAccessorsConvertSafely)
{
    struct Case
    {
        const char* name;
        BridgeValue value;
        bool boolValue;
        int intValue;
        float floatValue;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions are cut towards zero: 2.75 gives 2, and -2147483648.5 gives -2147483648, which
    // still fits an int. 3e9 lies above 2147483647 and gives 0 instead of an undefined cast.
    const Case cases[] = {
        {"bool", BridgeValue::makeBool(true), true, 1, 1.0f},
        {"int", BridgeValue::makeInt(-3), true, -3, -3.0f},
        {"float", BridgeValue::makeFloat(2.75f), true, 2, 2.75f},
        {"float beyond int", BridgeValue::makeFloat(3e9f), true, 0, 3e9f},
        {"double", BridgeValue::makeDouble(-2147483648.5), true, -2147483648, -2147483648.0f},
        {"null", BridgeValue::makeNull(), false, 0, 0.0f},
        {"void", BridgeValue(), false, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getBool(), c.boolValue);
        EXPECT_EQ(c.value.getInt(), c.intValue);
        EXPECT_EQ(c.value.getFloat(), c.floatValue);
    }
    // NaN is checked outside the table because it never equals itself, so the float comparison
    // there would fail.
    EXPECT_EQ(BridgeValue::makeFloat(nan).getInt(), 0);
    // Null and void convert to the same numbers but remain different kinds.
    EXPECT_TRUE(BridgeValue::makeNull().isNull());
    EXPECT_FALSE(BridgeValue().isNull());
}

} // namespace

} // namespace engine2d_test
