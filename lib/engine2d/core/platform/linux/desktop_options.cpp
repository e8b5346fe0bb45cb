/*
 * Turns the desktop command line into a DesktopOptions with one pass over argv, followed by checks
 * on flags that depend on each other. Each turn of the loop splits off an inline value, settles
 * whether the flag takes one, fetches it and stores it. The work is done on a copy of the caller's
 * options, so a failure leaves them untouched and fields that no flag names keep their values.
 */
#include "core/platform/linux/desktop_options.h"

#include <charconv>
#include <cstring>

namespace engine2d
{

namespace
{
// The whole range must be one number: "60" passes, while "60x", "+5", " 5" and an empty range
// fail. A number too large for int comes back as an error code, and value is written only on
// success.
bool parseInt(const char* begin, const char* end, int minimum, int maximum, int& value)
{
    int parsed = 0;
    const auto result = std::from_chars(begin, end, parsed);
    if (result.ec != std::errc() || result.ptr != end || parsed < minimum || parsed > maximum)
    {
        return false;
    }
    value = parsed;
    return true;
}
} // namespace

bool parseWindowSize(const char* text, int& width, int& height)
{
    if (text == nullptr)
    {
        return false;
    }
    const char* end = text + std::strlen(text);
    // The first x splits the text, so "800x600x2" leaves "600x2" for the height, which parseInt()
    // refuses.
    const char* separator = std::strchr(text, 'x');
    if (separator == nullptr)
    {
        return false;
    }
    // Locals keep a good width from being stored when the height is bad.
    int parsedWidth = 0;
    int parsedHeight = 0;
    if (!parseInt(text, separator, 1, GLSurface::kMaxSide, parsedWidth) ||
        !parseInt(separator + 1, end, 1, GLSurface::kMaxSide, parsedHeight))
    {
        return false;
    }
    width = parsedWidth;
    height = parsedHeight;
    return true;
}

bool parseDesktopOptions(int argc, const char* const argv[], DesktopOptions& options,
                         std::string& error)
{
    DesktopOptions parsed = options;
    bool isHeadlessAsked = false;
    bool isWindowAsked = false;
    for (int i = 1; i < argc; ++i)
    {
        // "--flag=value" reads as "--flag value".
        std::string flag = argv[i];
        std::string inlineValue;
        const size_t equals = flag.find('=');
        // Only long flags are split, at the first equals sign: "--bundle=a=b" gives the value
        // "a=b", while "-h=1" stays whole and ends as an unknown option.
        const bool hasInlineValue = flag.compare(0, 2, "--") == 0 && equals != std::string::npos;
        if (hasInlineValue)
        {
            inlineValue = flag.substr(equals + 1);
            flag.resize(equals);
        }
        const bool takesValue = flag == "--frames" || flag == "--screenshot" || flag == "--size" ||
                                flag == "--bundle" || flag == "--writable";
        if (hasInlineValue && !takesValue)
        {
            error = flag + " takes no value";
            return false;
        }
        if (takesValue && !hasInlineValue && i + 1 >= argc)
        {
            error = flag + " needs a value";
            return false;
        }
        // Stepping i here keeps the loop from reading the value as the next flag; the check above
        // has made sure that the argument exists.
        const std::string value = !takesValue ? "" : hasInlineValue ? inlineValue : argv[++i];
        if (takesValue && value.empty())
        {
            error = flag + " needs a value";
            return false;
        }
        if (flag == "--help" || flag == "-h")
        {
            parsed.isHelpWanted = true;
        }
        else if (flag == "--headless")
        {
            // The kind holds only the last choice, so each flag is noted separately for the
            // conflict check after the loop.
            isHeadlessAsked = true;
            parsed.surface.kind = GLSurfaceKind::kHeadless;
        }
        else if (flag == "--window")
        {
            isWindowAsked = true;
            parsed.surface.kind = GLSurfaceKind::kWindow;
        }
        else if (flag == "--wall-clock")
        {
            parsed.isWallClockAsked = true;
        }
        else if (flag == "--frames")
        {
            if (!parseInt(value.data(), value.data() + value.size(), 1, kMaxFrameLimit,
                          parsed.frameLimit))
            {
                error = "--frames wants a count from 1 to " + std::to_string(kMaxFrameLimit) +
                        ", not \"" + value + "\"";
                return false;
            }
        }
        else if (flag == "--screenshot")
        {
            parsed.screenshotPath = value;
        }
        else if (flag == "--size")
        {
            if (!parseWindowSize(value.c_str(), parsed.surface.width, parsed.surface.height))
            {
                error = "--size wants WIDTHxHEIGHT with each side from 1 to " +
                        std::to_string(GLSurface::kMaxSide) + ", not \"" + value + "\"";
                return false;
            }
        }
        else if (flag == "--bundle")
        {
            parsed.bundleFolder = value;
        }
        else if (flag == "--writable")
        {
            parsed.writableFolder = value;
        }
        else
        {
            error = "unknown option \"" + flag + "\"";
            return false;
        }
    }
    if (isHeadlessAsked && isWindowAsked)
    {
        error = "--headless and --window exclude each other";
        return false;
    }
    // Checked after the loop so that the two flags may come in either order.
    if (!parsed.screenshotPath.empty() && parsed.frameLimit == 0)
    {
        error = "--screenshot needs --frames";
        return false;
    }
    options = parsed;
    return true;
}

} // namespace engine2d
