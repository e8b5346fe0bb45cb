#include "core/log/SGLog.h"

#include "core/log/DebugLogSink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

namespace engine2d
{

namespace
{

constexpr size_t kBufferBytes = 16385;
constexpr size_t kMaxFormattedBytes = 16384; // vsnprintf's limit, terminator included
constexpr size_t kMaxLuaLogBytes = 65536;
constexpr char kPrefix[] = "Engine2d: ";
constexpr char kTooLongLine[] = "Engine2d: [WARNING] log too long!!!!!!!!!!!!!!!!!!!!!!!";

// Shared by both functions, so logging allocates nothing; guarded by logMutex.
char sharedBuffer[kBufferBytes];

// Held from formatting through printing and the sink, so lines of different threads never
// interleave. The sink's own lock is taken inside this one, never the other way round.
std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void SGLogFormat(const char* format, ...)
{
    std::lock_guard<std::mutex> lock(logMutex());
    std::memset(sharedBuffer, 0, sizeof(sharedBuffer));
    va_list args;
    va_start(args, format);
    std::vsnprintf(sharedBuffer, kMaxFormattedBytes, format != nullptr ? format : "", args);
    va_end(args);
    std::fputs(kPrefix, stdout);
    std::fputs(sharedBuffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // Lines that report an error or a warning go to standard error as well, unless both
    // streams reach the same file (a terminal), where the line would show twice.
    static const char* const kTroubleWords[] = {"error",    "warning",      "cannot",    "failed",
                                                "does not", "did not",      "not found", "damaged",
                                                "refused",  "no screenshot"};
    const bool isTrouble =
        std::any_of(std::begin(kTroubleWords), std::end(kTroubleWords),
                    [](const char* word) { return std::strstr(sharedBuffer, word) != nullptr; });
    struct stat out = {};
    struct stat err = {};
    const bool isSameTarget = fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 &&
                              out.st_dev == err.st_dev && out.st_ino == err.st_ino;
    if (isTrouble && !isSameTarget)
    {
        std::fprintf(stderr, "%s%s\n", kPrefix, sharedBuffer);
    }
    DebugLogSink::getInstance()->log(sharedBuffer);
}

void SGLuaLog(const char* text)
{
    if (text == nullptr)
    {
        text = "";
    }
    std::lock_guard<std::mutex> lock(logMutex());
    std::fputs(kPrefix, stdout);
    const size_t length = std::strlen(text);
    if (length <= kMaxLuaLogBytes)
    {
        std::fputs(text, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        DebugLogSink::getInstance()->log(text);
        return;
    }
    std::printf("Engine2d: [WARNING] log too long, max size is %0.2fKB, actual size is %0.2fKB\n",
                16.0, static_cast<double>(length) / 1024.0);
    std::memset(sharedBuffer, 0, sizeof(sharedBuffer));
    std::memcpy(sharedBuffer, text, kBufferBytes - 1);
    std::fputs(sharedBuffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    DebugLogSink::getInstance()->log(kTooLongLine);
}

} // namespace engine2d
