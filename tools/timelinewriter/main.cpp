// timelinewriter seeds OUTDIR: writes timeline files of every frame kind into OUTDIR, the
// seeds of the timeline fuzz target, each also with a NUL and a run of play commands.
// timelinewriter deal OUTFILE: writes the sample's dealt-hand file.
#include "timelinewriter/TimelineLayout.h"

#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>

namespace
{

// Five bytes a command: the operation, then the frame index as a little-endian int32.
std::string playCommands()
{
    std::string bytes(1, '\0');
    const int commands[][2] = {{1, 0}, {1, 1}, {1, 10}, {1, 11}, {0, 25}, {1, 29},
                               {2, 2}, {0, -1}, {1, 31}, {3, 15}, {0, 4}, {1, 1000}};
    for (const auto& command : commands)
    {
        bytes.push_back(static_cast<char>(command[0]));
        const auto index = static_cast<uint32_t>(command[1]);
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes.push_back(static_cast<char>((index >> shift) & 0xFF));
        }
    }
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
    {
        std::fprintf(stderr, "timelinewriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: timelinewriter seeds OUTDIR | timelinewriter deal OUTFILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace timelinewriter;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "seeds" && argc == 3)
    {
        const std::string folder = std::string(argv[2]) + "/";
        TimelineFileLayout animationOnly = makeEveryKindLayout();
        animationOnly.hasNodeTree = false;
        DealPlaces places;
        places.centreX = 100.0f;
        places.centreY = 50.0f;
        places.spacing = 30.0f;
        const TimelineFileLayout deal = makeDealLayout(places);
        const std::string everyKind = writeTimelineJson(makeEveryKindLayout());
        const bool isWritten =
            writeFile(folder + "every_kind.json", everyKind) &&
            writeFile(folder + "every_kind_played", everyKind + playCommands()) &&
            writeFile(folder + "animation_only.json", writeTimelineJson(animationOnly)) &&
            writeFile(folder + "deal_played", writeTimelineJson(deal) + playCommands());
        return isWritten ? 0 : 1;
    }
    if (command == "deal" && argc == 3)
    {
        return writeFile(argv[2], writeTimelineJson(makeSampleDealLayout())) ? 0 : 1;
    }
    return usage();
}
