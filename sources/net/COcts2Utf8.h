#pragma once

#include "net/Octets.h"

#include <cstddef>
#include <string>

namespace GNET
{

// Turns the UTF-16 text of a received string into UTF-8 for the scripts. The byte limit
// bounds what a peer can make the client convert and hand to a script.
class COcts2Utf8
{
public:
    static COcts2Utf8& getInstance();

    // Converts little-endian UTF-16 units (see utf16ToUtf8 for byte-order marks, zero
    // units and unpaired surrogates). Throws Marshal::Exception with an empty text when
    // the byte count is odd or above kMaxBytes. Safe to call from any thread.
    std::string toUtf8(const Octets& octets) const;

    static constexpr size_t kMaxBytes = 2048;

private:
    COcts2Utf8() = default;
};

} // namespace GNET
