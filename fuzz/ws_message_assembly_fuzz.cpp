// Feeds arbitrary pieces to the WebSocket message assembler: each piece is a flag byte (bit 0
// binary, bit 1 ends the message), a length byte and that many bytes. Checks that a complete
// message is exactly the pieces since the last one, and never passes the cap.
#include "extension/websocket/WsMessageAssembler.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kCap = 1024;
    engine2d::extension::WsMessageAssembler assembler(kCap);
    std::string expected;
    size_t offset = 0;
    while (offset + 2 <= size)
    {
        const uint8_t flags = data[offset];
        const size_t length = std::min<size_t>(data[offset + 1], size - offset - 2);
        const char* bytes = reinterpret_cast<const char*>(data + offset + 2);
        offset += 2 + length;
        using Result = engine2d::extension::WsMessageAssembler::Result;
        const Result result = assembler.append(bytes, length, (flags & 1) != 0, (flags & 2) != 0);
        expected.append(bytes, length);
        if (result == Result::kTooLarge)
        {
            if (expected.size() <= kCap)
            {
                __builtin_trap();
            }
            expected.clear();
        }
        else if (expected.size() > kCap)
        {
            __builtin_trap();
        }
        else if (result == Result::kComplete)
        {
            if (assembler.takeMessage() != expected)
            {
                __builtin_trap();
            }
            expected.clear();
        }
    }
    return 0;
}
