// artmaker: draws the sample bundle's pictures at build time.
//
//   artmaker FOLDER    writes the card sheet (cards.png, cards.plist), the spark animation
//                      (spark.png, spark.plist, spark_animations.plist) and the character's
//                      parts (character.png, character.plist) into FOLDER
#include "artmaker/sample_art.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: artmaker FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    if (!artmaker::writeCardSheet(folder, error) || !artmaker::writeSparkAnimation(folder, error) ||
        !artmaker::writeCharacterSheet(folder, error))
    {
        std::fprintf(stderr, "artmaker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
