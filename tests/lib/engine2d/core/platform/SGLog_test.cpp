/*
 * Captures stdout around two log calls and checks prefix, trailing newline and cut.
 */
#include "core/platform/SGLog.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::SGLogFormat;

TEST(SGLog, PrefixesAndCutsLongLines)
{
    testing::internal::CaptureStdout();
    SGLogFormat("value %d of %s", 7, "seven");
    // 16383 of the 20000 characters remain, between the 10-character prefix and a newline.
    SGLogFormat("%s", std::string(20000, 'x').c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string first = "Engine2d: value 7 of seven\n";
    ASSERT_EQ(out.substr(0, first.size()), first);
    // The formatting limit counts the terminator.
    EXPECT_EQ(out.size(), first.size() + 10 + 16383 + 1);
}
