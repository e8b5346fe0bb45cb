#pragma once

#include "net/Octets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GNET
{

// A deterministic mix of frames like the game's traffic: a compact type and size, then
// player ids, UTF-16 names and chat lines, coordinates, card lists and counters.
struct GameMessage
{
    uint32_t type;
    int32_t playerId;
    std::string name;
    std::string chat;
    int16_t x;
    int16_t y;
    Octets cards;
    int32_t counter;
};

std::vector<GameMessage> makeGameMessages(size_t count);

// The marshalled frames of the mix, repeated until they fill size bytes.
Octets makeGameTraffic(size_t size);

} // namespace GNET
