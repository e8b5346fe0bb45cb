// soundmaker: writes sounds at build time, so no audio file is ever downloaded.
//
//   soundmaker tests FOLDER     the decoder and mixer fixtures of the sound tests
//   soundmaker sample FOLDER    the sample bundle's sounds (card pick, table music)
#include "soundmaker/sound_writer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "tests") != 0 && std::strcmp(argv[1], "sample") != 0))
    {
        std::fprintf(stderr, "usage: soundmaker tests|sample FOLDER\n");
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
