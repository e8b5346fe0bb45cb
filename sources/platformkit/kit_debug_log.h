#pragma once

#include <functional>
#include <string>

namespace platformkit
{

// Writes one kit debug line when the info centre's debug mode is on, else nothing: the message
// gets a final line break when it has none, and a prefix with the local time, the file name,
// the line, the thread number and "(main)" on the main thread (the brief form: thread,
// function, file and line). Never pass tokens, passwords, keys, identifiers or bodies.
void TQADebugLog(bool brief, const char* file, int line, const char* function,
                 const char* format, ...) __attribute__((format(printf, 5, 6)));

// Where the lines go; null puts standard error back (tests).
void setDebugLogSink(std::function<void(const std::string&)> sink);

} // namespace platformkit

#define PLATFORMKIT_DEBUG_LOG(...) \
    ::platformkit::TQADebugLog(false, __FILE__, __LINE__, __func__, __VA_ARGS__)
