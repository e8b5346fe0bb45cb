// netserver: our loopback game server for manual runs and the sample bundle.
//   netserver [--mode echo|close|stop-reading|oversized|corrupt] [--login]
//             [--first TEXT] [--second TEXT] [--port N] [--chunk N] [--connections N]
//             [--seconds N]
// Prints "port N" once it listens, serves, prints what it saw and exits.
#include "netserver/TestServer.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace
{

// Accepts a decimal number only when the whole text is one and it lies within low to high, both
// included; value keeps its old content on failure. The test for an empty text is needed because
// strtol then converts nothing and leaves end on the terminator, which would pass for 0. A number
// too large for long comes back as LONG_MAX, above each limit used here, and is refused.
bool parseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || number < low || number > high)
    {
        return false;
    }
    value = number;
    return true;
}

constexpr const char* kUsage =
    "usage: netserver [--mode echo|close|stop-reading|oversized|corrupt] [--login] "
    "[--first TEXT] [--second TEXT] [--port N] [--chunk N] [--connections N] [--seconds N]\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage,
                                                                      {{"--mode", true},
                                                                       {"--login"},
                                                                       {"--first", true},
                                                                       {"--second", true},
                                                                       {"--port", true},
                                                                       {"--chunk", true},
                                                                       {"--connections", true},
                                                                       {"--seconds", true}}))
    {
        return *answer;
    }
    using netserver::TestServer;
    const std::map<std::string, TestServer::Mode> modes = {
        {"echo", TestServer::Mode::kEcho},
        {"close", TestServer::Mode::kCloseAtOnce},
        {"stop-reading", TestServer::Mode::kStopReading},
        {"oversized", TestServer::Mode::kOversizedFrame},
        {"corrupt", TestServer::Mode::kCorruptCompressed},
    };
    TestServer::Options options;
    // Manual runs get a minute instead of the default ten seconds; --seconds replaces it.
    options.timeLimit = std::chrono::seconds(60);
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (flag == "--login")
        {
            options.login = true;
            continue;
        }
        // Every flag other than --login takes a value, so one at the end of the line has nothing
        // to read.
        if (i + 1 >= argc)
        {
            return usage();
        }
        // Steps over the value so that the loop goes on with the next flag: for "--port 0 --login"
        // the value is read at index 2 and the loop resumes at 3.
        const char* value = argv[++i];
        long number = 0;
        // Each condition tests the flag and its value together, so a bad value matches no branch
        // and ends in usage(). With "--port 70000", parseNumber fails, no later flag name fits,
        // and the exit status is 2.
        if (flag == "--mode" && modes.count(value) != 0)
        {
            options.mode = modes.at(value);
        }
        else if (flag == "--first")
        {
            options.first = GNET::Octets(value, std::strlen(value));
        }
        else if (flag == "--second")
        {
            options.second = GNET::Octets(value, std::strlen(value));
        }
        else if (flag == "--port" && parseNumber(value, 0, 65535, number))
        {
            options.port = static_cast<uint16_t>(number);
        }
        else if (flag == "--chunk" && parseNumber(value, 0, 1 << 20, number))
        {
            options.writeChunkBytes = static_cast<size_t>(number);
        }
        else if (flag == "--connections" && parseNumber(value, 1, 1000, number))
        {
            options.connections = static_cast<int>(number);
        }
        else if (flag == "--seconds" && parseNumber(value, 1, 3600, number))
        {
            options.timeLimit = std::chrono::seconds(number);
        }
        else
        {
            return usage();
        }
    }

    TestServer server(options);
    if (!server.start())
    {
        return 1;
    }
    std::printf("port %u\n", server.getPort());
    // Output to a pipe is buffered, so without the flush a script waiting for the port would see
    // nothing while wait() blocks.
    std::fflush(stdout);
    const TestServer::Report report = server.wait();
    std::printf("accepted %d, logged in %s, frames %llu, payload bytes %llu, peer closed %s%s%s\n",
                report.accepted, report.loggedIn ? "yes" : "no",
                static_cast<unsigned long long>(report.framesReceived),
                static_cast<unsigned long long>(report.payloadBytes),
                report.peerClosed ? "yes" : "no", report.error.empty() ? "" : ", ",
                report.error.c_str());
    // The status says that the server could listen; how the connections went is told by the
    // printed line alone.
    return 0;
}
