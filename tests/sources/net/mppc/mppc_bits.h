#pragma once

#include "net/Octets.h"

#include <string>

namespace GNET
{

// Packs a text of '0' and '1' (spaces ignored) into bytes, most significant bit first, with
// zero bits up to the byte boundary at each '|' and at the end: compressed streams written
// code by code.
inline Octets mppcBits(const std::string& text)
{
    Octets octets;
    unsigned char byte = 0;
    int count = 0;
    const auto push = [&](bool bit) {
        byte = static_cast<unsigned char>((byte << 1) | (bit ? 1 : 0));
        if (++count == 8)
        {
            octets.insert(octets.end(), &byte, 1);
            byte = 0;
            count = 0;
        }
    };
    for (char c : text + "|")
    {
        if (c == '0' || c == '1')
        {
            push(c == '1');
        }
        else if (c == '|')
        {
            while (count != 0)
            {
                push(false);
            }
        }
    }
    return octets;
}

// The bytes as a string, for comparisons that print what differs.
inline std::string asText(const Octets& octets)
{
    return std::string(static_cast<const char*>(octets.begin()), octets.size());
}

} // namespace GNET
