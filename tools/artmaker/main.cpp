// artmaker: draws the sample bundle's pictures at build time.
//
//   artmaker FOLDER            writes the card sheet (cards.png, cards.plist), the spark
//                              animation (spark.png, spark.plist, spark_animations.plist) and
//                              the character's parts (character.png, character.plist)
//   artmaker controls FOLDER   writes the colour picker's sheet
//                              (SGControlColourPickerSpriteSheet.png and .plist)
#include "artmaker/control_art.h"
#include "artmaker/sample_art.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

constexpr const char* kUsage = "usage: artmaker FOLDER | artmaker controls FOLDER\n";

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    const bool isControls = argc == 3 && std::string(argv[1]) == "controls";
    if (argc != 2 && !isControls)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    const bool written =
        isControls ? artmaker::writeColourPickerSheet(folder, error)
                   : artmaker::writeCardSheet(folder, error) &&
                         artmaker::writeSparkAnimation(folder, error) &&
                         artmaker::writeCharacterSheet(folder, error);
    if (!written)
    {
        std::fprintf(stderr, "artmaker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
