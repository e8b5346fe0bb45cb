// soundmaker: writes sounds at build time, so no audio file is ever downloaded.
//
//   soundmaker tests FOLDER     the decoder and mixer fixtures of the sound tests
//   soundmaker sample FOLDER    the sample bundle's sounds (card pick, table music)
#include "soundmaker/sound_writer.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

constexpr const char* kUsage = "usage: soundmaker tests|sample FOLDER\n";

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    if (argc != 3 || (std::strcmp(argv[1], "tests") != 0 && std::strcmp(argv[1], "sample") != 0))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = argv[2];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    const bool isWritten = std::strcmp(argv[1], "tests") == 0
                               ? soundmaker::writeTestSounds(folder, error)
                               : soundmaker::writeSampleSounds(folder, error);
    if (!isWritten)
    {
        std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
