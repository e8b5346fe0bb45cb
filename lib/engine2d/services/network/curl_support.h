#pragma once

#include <curl/curl.h>

namespace engine2d::extra
{

// A new easy handle with the library initialised once per process, peer and host
// verification on and the CA file of TlsTrust when one is set. Null when the library cannot
// make one. The caller cleans it up.
CURL* createTransfer();

} // namespace engine2d::extra
