/*
 * Turns plain text or spaced hex digits into Octets and prints Octets as hex, so tests can compare
 * wire bytes readably.
 */
#pragma once

#include "net/Octets.h"

#include <cstdio>
#include <string>

namespace GNET
{

inline Octets textOctets(const std::string& text)
{
    return Octets(text.data(), text.size());
}

// "61 00 62" <-> Octets, for tables of wire bytes.
inline Octets hexBytes(const std::string& text)
{
    Octets octets;
    unsigned int byte = 0;
    int consumed = 0;
    const char* p = text.c_str();
    // Width 2 takes one byte, and %n gives the characters read, blank included: "61 F0" advances
    // by 2, then 3. Text that is not hex ends the loop silently.
    while (std::sscanf(p, " %2x%n", &byte, &consumed) == 1)
    {
        const unsigned char value = static_cast<unsigned char>(byte);
        octets.insert(octets.end(), &value, 1);
        p += consumed;
    }
    return octets;
}

inline std::string hexText(const Octets& octets)
{
    std::string text;
    const unsigned char* bytes = static_cast<const unsigned char*>(octets.begin());
    for (size_t i = 0; i < octets.size(); ++i)
    {
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += digits;
    }
    return text;
}

} // namespace GNET
