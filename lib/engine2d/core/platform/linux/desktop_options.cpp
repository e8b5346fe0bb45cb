#include "core/platform/linux/desktop_options.h"

#include <charconv>
#include <cstring>

namespace engine2d
{

namespace
{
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
    const char* separator = std::strchr(text, 'x');
    if (separator == nullptr)
    {
        return false;
    }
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
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        const bool takesValue = flag == "--frames" || flag == "--screenshot" || flag == "--size" ||
                                flag == "--bundle" || flag == "--writable";
        if (takesValue && i + 1 >= argc)
        {
            error = flag + " needs a value";
            return false;
        }
        const char* value = takesValue ? argv[++i] : nullptr;
        if (flag == "--headless")
        {
            parsed.surface.kind = GLSurfaceKind::kHeadless;
        }
        else if (flag == "--window")
        {
            parsed.surface.kind = GLSurfaceKind::kWindow;
        }
        else if (flag == "--frames")
        {
            if (!parseInt(value, value + std::strlen(value), 1, kMaxFrameLimit, parsed.frameLimit))
            {
                error = std::string("--frames wants a count from 1 to ") +
                        std::to_string(kMaxFrameLimit) + ", not \"" + value + "\"";
                return false;
            }
        }
        else if (flag == "--screenshot")
        {
            parsed.screenshotPath = value;
        }
        else if (flag == "--size")
        {
            if (!parseWindowSize(value, parsed.surface.width, parsed.surface.height))
            {
                error = std::string("--size wants WIDTHxHEIGHT, not \"") + value + "\"";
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
    if (!parsed.screenshotPath.empty() && parsed.frameLimit == 0)
    {
        error = "--screenshot needs --frames";
        return false;
    }
    options = parsed;
    return true;
}

} // namespace engine2d
