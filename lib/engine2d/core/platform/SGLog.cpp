/*
 * Each call formats into its own stack buffer, then prints and flushes the line, so output shows
 * up without waiting for exit.
 */
#include "core/platform/SGLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine2d
{

namespace
{
constexpr int kMaxLogBytes = 16384;
}

void SGLogFormat(const char* format, ...)
{
    char buffer[kMaxLogBytes + 1] = {};
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::printf("Engine2d: %s\n", buffer);
    std::fflush(stdout);
}

} // namespace engine2d
