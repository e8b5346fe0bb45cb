/*
 * Formats a debug line and sends it to a replaceable sink or to standard error. The debug switch
 * is tested first, so nothing is formatted while it is off.
 */
#include "platformkit/kit_debug_log.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/TQAPlatformInfoCenter.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace platformkit
{

namespace
{

// A function-local static exists from its first use, so a sink can be set however early the call
// comes.
std::function<void(const std::string&)>& sink()
{
    static std::function<void(const std::string&)> current;
    return current;
}

std::string localTimeText()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: 12345 ms since the epoch leaves 345, printed as ".345"
    // after the date.
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[64];
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
    std::snprintf(text + length, sizeof(text) - length, ".%03lld", millis);
    return text;
}

} // namespace

void setDebugLogSink(std::function<void(const std::string&)> newSink)
{
    sink() = std::move(newSink);
}

void TQADebugLog(bool brief, const char* file, int line, const char* function,
                 const char* format, ...)
{
    if (!TQAPlatformInfoCenter::sharedInstance().isDebugMode)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    // A va_list cannot be walked twice, so the measuring pass uses a copy and the writing pass the
    // original.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
    {
        // The extra byte is for the terminating zero, which lands on the string's own terminator.
        // A failed or empty measurement skips this and leaves just a line break.
        std::vsnprintf(message.data(), message.size() + 1, format, arguments);
    }
    va_end(arguments);
    if (message.empty() || message.back() != '\n')
    {
        message += '\n';
    }

    const char* slash = std::strrchr(file, '/');
    const char* fileName = slash != nullptr ? slash + 1 : file;
    char thread[16];
    std::snprintf(thread, sizeof(thread), "%x",
                  static_cast<unsigned>(syscall(SYS_gettid)) & 0xffffffffu);
    char prefix[512];
    // A prefix longer than its buffer is cut by snprintf; the message is appended separately and
    // keeps its full length.
    if (brief)
    {
        std::snprintf(prefix, sizeof(prefix), "%s/%s (%s:%d) ", thread, function, fileName, line);
    }
    else
    {
        std::snprintf(prefix, sizeof(prefix), "%s [%s:%d] [thread:%s%s] ",
                      localTimeText().c_str(), fileName, line, thread,
                      KitMainQueue::shared().isMainThread() ? "(main)" : "");
    }
    const std::string text = prefix + message;
    // A sink takes the line instead of standard error, not in addition to it.
    if (sink())
    {
        sink()(text);
        return;
    }
    std::fputs(text.c_str(), stderr);
}

} // namespace platformkit
