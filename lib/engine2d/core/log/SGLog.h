#pragma once

namespace engine2d
{

// Formats a log line printf-style and prints it to the standard output after the prefix
// "Engine2d: " (a line that reports an error or a warning to the standard error as well, when
// that is not the same file), then hands it to the debug log sink. Results longer than 16383 bytes are cut.
// Any thread: one lock keeps each line whole.
void SGLogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a finished text (from the scripts) after the prefix "Engine2d: " and hands it to the
// debug log sink. A text over 65536 bytes prints a warning and its first 16384 bytes, and the
// sink gets a fixed warning line instead. Any thread.
void SGLuaLog(const char* text);

} // namespace engine2d
