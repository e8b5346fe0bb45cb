/*
 * Fills the whole buffer with bytes from the kernel's getrandom, keeping its length. Short reads
 * and signal interruptions are retried; any other failure zeroes the buffer, so no partly random
 * data remains, and throws.
 */
#include "net/security/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace GNET
{

Octets& Random::Update(Octets& data)
{
    unsigned char* bytes = static_cast<unsigned char*>(data.begin());
    size_t filled = 0;
    while (filled < data.size())
    {
        const ssize_t got = getrandom(bytes + filled, data.size() - filled, 0);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            // Saved first, as later library calls may change errno.
            const int error = errno;
            std::memset(bytes, 0, data.size());
            throw Exception("random: getrandom of " + std::to_string(data.size()) +
                            " bytes failed: " + std::strerror(error));
        }
        filled += static_cast<size_t>(got);
    }
    return data;
}

} // namespace GNET
