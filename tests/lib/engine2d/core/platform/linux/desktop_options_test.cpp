/*
 * Checks how the Linux desktop program turns its command line into options, and how a size text
 * becomes two numbers. A small helper supplies the program name that argv starts with, so the
 * tests list just the real flags. Both tests hold the parsers to one rule: a refused input gives
 * false and changes none of the outputs they look at. The flag test also compares the error text
 * word for word, so a change of wording in the parser must be made here too.
 */
#include "core/platform/linux/desktop_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;

namespace
{

// Takes the arguments by value, so the inserted program name stays in this copy and a table row
// passed in keeps its own list.
bool parse(std::vector<const char*> arguments, DesktopOptions& options, std::string& error)
{
    arguments.insert(arguments.begin(), "program");
    return parseDesktopOptions(static_cast<int>(arguments.size()), arguments.data(), options,
                               error);
}

TEST(DesktopOptions, ParsesWindowSizes)
{
    struct Case
    {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // clang-format off
    const Case cases[] = {
        {"960x640", true, 960, 640},
        {"1x16384", true, 1, 16384},
        {"960", false, 0, 0}, // failures leave the outputs untouched
        {"0x640", false, 0, 0},
        {"16385x10", false, 0, 0},
        {"99999999999x1", false, 0, 0},
        {"960x640x2", false, 0, 0},
        {"-5x5", false, 0, 0},
        {"x5", false, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Both start at 0 because the refused rows expect 0: a half-parsed number, such as the 960
        // of "960x640x2", would show.
        int width = 0;
        int height = 0;
        EXPECT_EQ(parseWindowSize(c.text, width, height), c.ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(DesktopOptions, ReadsTheFlagsOrRefusesThemWhole)
{
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames=5", "--screenshot", "out.png", "--size", "320x200",
                       "--bundle=b=c", "--writable", "w"},
                      options, error))
        << error;
    EXPECT_EQ(options.surface.kind, GLSurfaceKind::kHeadless);
    EXPECT_EQ(options.frameLimit, 5);
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.surface.width, 320);
    EXPECT_EQ(options.bundleFolder, "b=c") << "only the first \"=\" separates the value";
    EXPECT_FALSE(options.isHelpWanted);
    EXPECT_FALSE(options.isWallClockAsked);
    ASSERT_TRUE(parse({"--wall-clock"}, options, error));
    EXPECT_TRUE(options.isWallClockAsked);
    // Parses into the same options again without a reset, which is why the writable folder from
    // the first call is still "w" below.
    ASSERT_TRUE(parse({"--help"}, options, error));
    EXPECT_TRUE(options.isHelpWanted);
    EXPECT_EQ(options.writableFolder, "w");

    struct Case
    {
        std::vector<const char*> arguments;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames wants a count from 1 to 5184000, not \"0\""},
        {{"--frames", "12abc"}, "--frames wants a count from 1 to 5184000, not \"12abc\""},
        {{"--frames="}, "--frames needs a value"},
        {{"--size", "big"},
         "--size wants WIDTHxHEIGHT with each side from 1 to 16384, not \"big\""},
        {{"--size=0x0"}, "--size wants WIDTHxHEIGHT with each side from 1 to 16384, not \"0x0\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--wall-clock=1"}, "--wall-clock takes no value"},
        {{"--headless", "--window"}, "--headless and --window exclude each other"},
        {{"--screenshot", "x.png"}, "--screenshot needs --frames"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        DesktopOptions untouched;
        // No row asks for 77, so a size written before the refusal would be seen. The screenshot
        // row tests the same for a path that is refused just because --frames is absent.
        untouched.surface.width = 77;
        EXPECT_FALSE(parse(c.arguments, untouched, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(untouched.frameLimit, 0) << "a refused command line changes nothing";
        EXPECT_EQ(untouched.screenshotPath, "");
        EXPECT_EQ(untouched.surface.width, 77);
    }
}

} // namespace
