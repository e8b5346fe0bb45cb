// timelinewriter seeds OUTDIR: writes timeline files of every frame kind into OUTDIR, the
// seeds of the timeline fuzz target.
// timelinewriter deal CARDS OUTFILE: writes the sample's dealt-hand file for CARDS cards.
#include "timelinewriter/TimelineLayout.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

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
                 "usage: timelinewriter seeds OUTDIR | timelinewriter deal CARDS OUTFILE\n");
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
        const TimelineFileLayout deal = makeDealLayout(3, 0, 0, 100, 50, 30);
        const bool isWritten =
            writeFile(folder + "every_kind.json", writeTimelineJson(makeEveryKindLayout())) &&
            writeFile(folder + "animation_only.json", writeTimelineJson(animationOnly)) &&
            writeFile(folder + "deal.json", writeTimelineJson(deal));
        return isWritten ? 0 : 1;
    }
    if (command == "deal" && argc == 4)
    {
        const int cards = std::atoi(argv[2]);
        if (cards < 1 || cards > 64)
        {
            std::fprintf(stderr, "timelinewriter: %s cards is not 1 to 64\n", argv[2]);
            return 2;
        }
        const TimelineFileLayout deal = makeDealLayout(cards, 0, 0, 0, 0, 0);
        return writeFile(argv[3], writeTimelineJson(deal)) ? 0 : 1;
    }
    return usage();
}
