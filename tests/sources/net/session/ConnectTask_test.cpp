#include "net/session/ConnectTask.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace aio
{
namespace
{

TEST(ConnectTask, ResolvesPreferringIPv4AndFallsBackOnTheNumericAddress)
{
    struct Case
    {
        GNET::Connector connector;
        int family;
        const char* text;
        uint16_t port;
    };
    const Case cases[] = {
        {{"127.0.0.1", "4321", ""}, AF_INET, "127.0.0.1", 4321},
        {{"localhost", "80", ""}, AF_INET, "127.0.0.1", 80},
        {{"::1", "80", ""}, AF_INET6, "::1", 80},
        // The host does not resolve: the numeric address text stands in.
        {{"", "8080", "10.1.2.3"}, AF_INET, "10.1.2.3", 8080},
        // Nothing to connect to: an empty address, which the connect reports as an abort.
        {{"", "8080", ""}, AF_UNSPEC, "", 0},
        {{"", "99999", "10.1.2.3"}, AF_UNSPEC, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.connector.host + " " + c.connector.port + " " + c.connector.address);
        const GNET::SockAddr address = ConnectTask::resolve(c.connector);
        EXPECT_EQ(address.GetFamily(), c.family);
        EXPECT_EQ(address.GetText(), c.text);
        EXPECT_EQ(address.GetPort(), c.port);
    }
}

} // namespace
} // namespace aio
