/*
 * Builds a repeatable list of messages from a fixed seed, and turns such a list into a byte string
 * of an exact length. makeGameTraffic takes 1000 messages from makeGameMessages and frames each as
 * compact type, compact payload size, payload.
 */
#include "game_messages.h"

#include "net/OctetsStream.h"

#include <random>
#include <string>

namespace GNET
{

namespace
{

const char* const kNames[] = {"Aria",    "Bo",   "\xE5\xB0\x8F\xE6\x98\x8E",
                              "Kestrel", "Mira", "\xE9\x98\xBF\xE5\xBC\xBA",
                              "Quinn",   "Tove"};
const char* const kChat[] = {
    "", "gg", "nice play!", "one more round?", "\xE5\xA5\xBD\xE7\x89\x8C", "wait for me", "ready"};

} // namespace

std::vector<GameMessage> makeGameMessages(size_t count)
{
    // The fixed seed and plain modulo draws give the same messages on each run. The order of draws
    // matters: one more draw shifts the values after it.
    std::mt19937 random(42);
    std::vector<GameMessage> messages;
    for (size_t i = 0; i < count; ++i)
    {
        GameMessage message;
        message.type = 100 + random() % 40;
        message.playerId = 100000 + static_cast<int32_t>(random() % 5000);
        message.name = kNames[random() % 8];
        message.chat = kChat[random() % 7];
        message.x = static_cast<int16_t>(random() % 960);
        message.y = static_cast<int16_t>(random() % 640);
        unsigned char cards[13];
        // At most 13, so the array above cannot overflow; 0 gives an empty list.
        const size_t cardCount = random() % 14;
        for (size_t c = 0; c < cardCount; ++c)
        {
            cards[c] = static_cast<unsigned char>(random() % 54);
        }
        message.cards = Octets(cards, cardCount);
        message.counter = static_cast<int32_t>(i);
        messages.push_back(message);
    }
    return messages;
}

Octets makeGameTraffic(size_t size)
{
    const std::vector<GameMessage> messages = makeGameMessages(1000);
    Marshal::OctetsStream traffic;
    // Checked only between passes of 1000 messages, so the stream usually overshoots.
    while (traffic.size() < size)
    {
        for (const GameMessage& message : messages)
        {
            // Marshalled apart because its size must precede it.
            Marshal::OctetsStream payload;
            payload << message.playerId << message.name << message.chat << message.x << message.y
                    << message.cards;
            payload.compact_sint32(message.counter);
            traffic.compact_uint32(message.type)
                .compact_uint32(static_cast<uint32_t>(payload.size()));
            traffic.insert(traffic.end(), payload.begin(), payload.end());
        }
    }
    Octets bytes = traffic.octets();
    // Cuts the overshoot, possibly in the middle of a frame.
    return bytes.resize(size);
}

} // namespace GNET
