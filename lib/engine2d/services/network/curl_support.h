#pragma once

#include <curl/curl.h>

namespace engine2d::extra
{

// A new easy handle with the library initialised once per process, peer and host
// verification on, the CA file of TlsTrust when one is set, and a body reader that aborts
// the transfer instead of reading standard input. Null (with a log line) when the library
// cannot make one or refuses one of these settings. The caller cleans it up.
CURL* createTransfer();

} // namespace engine2d::extra
