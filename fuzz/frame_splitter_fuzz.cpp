// Cuts arbitrary received bytes into frames, handed over in pieces as they come off a
// socket, with a small frame limit. Whatever the bytes, the delivered frames followed by
// what stays buffered must be the input itself, up to the point where a frame was refused.
#include "net/OctetsStream.h"
#include "net/session/Manager.h"
#include "net/session/ProtocolException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

class CollectingManager : public aio::Manager
{
public:
    void onAddSession(int32_t, const GNET::Connector&, const std::string&) override
    {
    }
    void onDelSession(Session*) override
    {
    }
    void abortSession(const GNET::SockAddr&, Session*, const GNET::Connector&) override
    {
    }
    bool onRecvFrame(int32_t, const GNET::Marshal::OctetsStream& frame) override
    {
        delivered.append(static_cast<const char*>(frame.begin()), frame.size());
        return true;
    }

    std::string delivered;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    CollectingManager manager;
    manager.setMaxFrameBytes(4096);
    GNET::Marshal::OctetsStream received;
    const uint8_t* input = data + 1;
    const size_t inputSize = size - 1;
    size_t offset = 0;
    size_t piece = data[0] % 13 + 1;
    while (offset < inputSize)
    {
        const size_t take = std::min(piece, inputSize - offset);
        received.insert(received.end(), input + offset, take);
        offset += take;
        piece = piece * 7 % 31 + 1;
        try
        {
            manager.splitFrames(1, received);
        }
        catch (const aio::ProtocolException&)
        {
            break;
        }
        if (received.size() > 4096 + 10)
        {
            std::abort(); // more than one frame's worth kept
        }
    }
    std::string seen = manager.delivered;
    seen.append(static_cast<const char*>(received.begin()), received.size());
    if (seen != std::string(reinterpret_cast<const char*>(input), offset))
    {
        std::abort();
    }
    return 0;
}
