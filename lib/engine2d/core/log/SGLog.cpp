#include "core/log/SGLog.h"

#include "core/log/DebugLogSink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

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

// Whether the standard error is a file of its own, so that a line printed to the standard
// output as well is not shown twice there.
bool isStandardErrorApart()
{
    struct stat out = {};
    struct stat err = {};
    return fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0 ||
           out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}

// Prints the line in the shared buffer, to the standard error as well for an error or a
// warning; the lock is held by the caller.
void emitSharedLine(bool isErrorOrWarning)
{
    std::fputs(kPrefix, stdout);
    std::fputs(sharedBuffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (isErrorOrWarning && isStandardErrorApart())
    {
        std::fprintf(stderr, "%s%s\n", kPrefix, sharedBuffer);
    }
    DebugLogSink::getInstance()->log(sharedBuffer);
}

void formatShared(const char* format, va_list args)
{
    std::memset(sharedBuffer, 0, sizeof(sharedBuffer));
    std::vsnprintf(sharedBuffer, kMaxFormattedBytes, format != nullptr ? format : "", args);
}

// Formats and prints one line; errors and warnings reach the standard error as well.
void logLine(const char* format, va_list args, bool isErrorOrWarning)
{
    std::lock_guard<std::mutex> lock(logMutex());
    formatShared(format, args);
    emitSharedLine(isErrorOrWarning);
}

// Load failures already reported, as "reader\npath\ncause"; beyond the limit every failure
// logs again rather than the set growing without end.
constexpr size_t kMaxRememberedFailures = 4096;

} // namespace

void SGLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(format, args, true);
    va_end(args);
}

void SGLogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(format, args, true);
    va_end(args);
}

void SGLogInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(format, args, false);
    va_end(args);
}

void SGLogLoadFailure(const char* reader, const std::string& path, const std::string& cause)
{
    const std::string readerName = reader != nullptr ? reader : "";
    {
        static std::mutex rememberedMutex;
        static std::unordered_set<std::string> remembered;
        std::lock_guard<std::mutex> lock(rememberedMutex);
        const std::string key = readerName + '\n' + path + '\n' + cause;
        if (remembered.count(key) != 0)
        {
            return;
        }
        if (remembered.size() < kMaxRememberedFailures)
        {
            remembered.insert(key);
        }
    }
    SGLogError("%s: cannot load \"%s\": %s", readerName.c_str(), path.c_str(), cause.c_str());
}

std::string SGDescribeFileError(int errorNumber)
{
    if (errorNumber == ENOENT || errorNumber == ENOTDIR)
    {
        return "not found";
    }
    char text[256] = {};
    return strerror_r(errorNumber, text, sizeof(text));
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
    // The warning goes to the standard error too; the text itself stays information.
    char warning[128] = {};
    std::snprintf(warning, sizeof(warning),
                  "Engine2d: [WARNING] log too long, max size is %0.2fKB, actual size is %0.2fKB",
                  16.0, static_cast<double>(length) / 1024.0);
    std::printf("%s\n", warning);
    if (isStandardErrorApart())
    {
        std::fprintf(stderr, "%s\n", warning);
    }
    std::memset(sharedBuffer, 0, sizeof(sharedBuffer));
    std::memcpy(sharedBuffer, text, kBufferBytes - 1);
    std::fputs(sharedBuffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    DebugLogSink::getInstance()->log(kTooLongLine);
}

} // namespace engine2d
