#pragma once

namespace engine2d
{

// Formats a log line printf-style and prints it to the standard output after the prefix
// "Engine2d: ". Longer results than 16384 bytes are cut.
void SGLogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine2d
