#pragma once

#include <string>

namespace engine2d
{

// The three levels of a log line, each chosen where the line is written: an error reports what
// was refused or failed, a warning what went on in another way than asked, information the
// rest. Each formats printf-style and prints the line to the standard output after the prefix
// "Engine2d: ", then hands it to the debug log sink; an error or a warning goes to the standard
// error as well (once, when both streams reach the same file), by its level alone: the words of
// a line are never read. Results longer than 16383 bytes are cut. Any thread: one lock keeps
// each line whole.
void SGLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SGLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SGLogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a file that could not be loaded as one error line,
// "<reader>: cannot load \"<path>\": <cause>", where path is the file as the search found it
// (or as asked, when nothing was found) and cause says why (not found, the system's reason, the
// parser's message and position, the refused value). The same reader, path and cause log once
// per process, so a load retried every frame does not fill the log. Any thread.
void SGLogLoadFailure(const char* reader, const std::string& path, const std::string& cause);

// The cause of a failed open or read for SGLogLoadFailure: "not found" for a missing file,
// else the system's text for the error number.
std::string SGDescribeFileError(int errorNumber);

// Prints a finished text (from the scripts) at the information level: after the prefix
// "Engine2d: " to the standard output only, then to the debug log sink. A text over 65536 bytes
// prints a warning line (to the standard error as well) and its first 16384 bytes, and the sink
// gets a fixed warning line instead. Any thread.
void SGLuaLog(const char* text);

} // namespace engine2d
