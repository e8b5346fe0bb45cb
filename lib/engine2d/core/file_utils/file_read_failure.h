#pragma once

#include <string>

namespace engine2d
{

// Why the file at `path`, as the search found it (or as asked, when nothing was found), gives
// no bytes: "not found", "not a regular file", "empty file" or the system's reason for refusing to
// open it; empty when it opens and holds bytes, so the fault lies in what it holds. Any thread.
std::string SGDescribeUnreadFile(const std::string& path);

// Logs that `reader` could not read `path` through SGLogLoadFailure, with the cause
// SGDescribeUnreadFile gives ("cannot be read" when it finds none). Any thread.
void SGLogUnreadFile(const char* reader, const std::string& path);

} // namespace engine2d
