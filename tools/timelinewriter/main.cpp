// timelinewriter seeds OUTDIR: writes timeline files of every frame kind into OUTDIR, the
// seeds of the timeline fuzz target, each also with a NUL and a run of play commands.
// timelinewriter node-seeds OUTDIR: writes the seeds of the node-file fuzz target into OUTDIR,
// each up to three node files (node0.json, node1.json, node2.json) joined by NUL bytes.
// timelinewriter deal OUTFILE: writes the sample's dealt-hand file.
#include "timelinewriter/TimelineLayout.h"
#include "toolcli/tool_command_line.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// Node files as the node-file fuzz target takes them: joined by NUL bytes.
std::string joinNodeFiles(const std::vector<timelinewriter::TimelineFileLayout>& layouts)
{
    std::string bytes;
    for (const timelinewriter::TimelineFileLayout& layout : layouts)
    {
        if (!bytes.empty())
        {
            bytes.push_back('\0');
        }
        bytes += timelinewriter::writeTimelineJson(layout);
    }
    return bytes;
}

// A root with a widget, a sprite from a sheet, a particle system and an entry of no class.
timelinewriter::TimelineFileLayout makeMixedEntriesLayout()
{
    using namespace timelinewriter;
    TimelineFileLayout layout;
    layout.hasNodeTree = true;
    layout.textures = {"cards.plist"};
    layout.texturesPng = {"cards.png"};
    layout.nodeTree = taggedNode(0);
    NodeLayout button = taggedNode(1, 4, 4);
    button.className = "Button";
    button.options.push_back(text("text", "deal"));
    NodeLayout sprite = taggedNode(2, 8, 8);
    sprite.className = "Sprite";
    sprite.options.push_back(text("fileName", "card_front.png"));
    sprite.options.push_back(flag("flipX", true));
    NodeLayout particles = taggedNode(3);
    particles.className = "Particle";
    particles.options.push_back(text("plistFile", "spark.plist"));
    NodeLayout unknown = taggedNode(4);
    unknown.className = "Text";
    layout.nodeTree.children = {button, sprite, particles, unknown};
    return layout;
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

constexpr const char* kUsage = "usage: timelinewriter seeds OUTDIR | timelinewriter node-seeds "
                               "OUTDIR | timelinewriter deal OUTFILE\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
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
    if (command == "node-seeds" && argc == 3)
    {
        const std::string folder = std::string(argv[2]) + "/";
        const std::vector<std::string> names = {"node0.json", "node1.json", "node2.json"};
        // node0 names node1 and node1 names node0 again.
        std::vector<TimelineFileLayout> cycle =
            makeNestedLayouts({"node0.json", "node1.json", "node0.json"}, 2);
        cycle.pop_back();
        const bool isWritten =
            writeFile(folder + "nested", joinNodeFiles(makeNestedLayouts(names, 3))) &&
            writeFile(folder + "multiplying", joinNodeFiles(makeNestedLayouts(names, 12))) &&
            writeFile(folder + "cycle", joinNodeFiles(cycle)) &&
            writeFile(folder + "every_kind", joinNodeFiles({makeEveryKindLayout()})) &&
            writeFile(folder + "deal", joinNodeFiles({makeSampleDealLayout()})) &&
            writeFile(folder + "mixed_entries", joinNodeFiles({makeMixedEntriesLayout()}));
        return isWritten ? 0 : 1;
    }
    if (command == "deal" && argc == 3)
    {
        return writeFile(argv[2], writeTimelineJson(makeSampleDealLayout())) ? 0 : 1;
    }
    return usage();
}
