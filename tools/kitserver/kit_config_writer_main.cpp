// kit_config_writer: enciphers a channel configuration (JSON on standard input) the way the
// platform kit reads it, or with --open deciphers one. The kit app key comes from the
// environment variable KIT_APP_KEY, never from the command line, where other users could read
// it.
#include "kitserver/kit_envelope.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

constexpr const char* kUsage = "usage: KIT_APP_KEY=... kit_config_writer [--open] < in > out\n";

int main(int argc, char** argv)
{
    if (const std::optional<int> answer =
            toolcli::answerHelpOrRefuse(argc, argv, kUsage, {{"--open"}}))
    {
        return *answer;
    }
    const bool isOpening = argc == 2 && std::strcmp(argv[1], "--open") == 0;
    if (argc > 2 || (argc == 2 && !isOpening))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char* appKey = std::getenv("KIT_APP_KEY");
    if (appKey == nullptr || std::strlen(appKey) < 16)
    {
        std::fprintf(stderr, "kit_config_writer: KIT_APP_KEY must hold at least 16 characters\n");
        return 2;
    }
    const std::string input((std::istreambuf_iterator<char>(std::cin)),
                            std::istreambuf_iterator<char>());
    const std::optional<std::string> output = isOpening ? kittool::openEnvelope(input, appKey)
                                                        : kittool::sealEnvelope(input, appKey);
    if (!output)
    {
        std::fprintf(stderr, "kit_config_writer: the input %s\n",
                     isOpening ? "does not decipher" : "cannot be enciphered");
        return 1;
    }
    std::fwrite(output->data(), 1, output->size(), stdout);
    return 0;
}
