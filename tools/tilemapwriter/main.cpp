// tilemapwriter OUTDIR: writes a small orthogonal map with an external tileset (map.tmx,
// tiles.tsx, naming tiles.png) and a 4 × 4 TGA tile-map (map.tga) into OUTDIR.
#include "tilemapwriter/TgaWriter.h"
#include "tilemapwriter/TmxWriter.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace
{

bool writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the image bytes and line ends as given. A path that can't be opened leaves
    // the stream failed and the insertion keeps it so, which is why one test after it is enough.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
    {
        std::fprintf(stderr, "tilemapwriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

constexpr const char* kUsage = "usage: tilemapwriter OUTDIR\n";

} // namespace

int main(int argc, char** argv)
{
    // The test is for an answer being present, not for its value: help gives 0 and must still end
    // the program here.
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    if (argc != 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = argv[1];
    using namespace tilemapwriter;
    TmxTileset tileset;
    tileset.source = "tiles.tsx";
    TmxMap map;
    map.width = 4;
    map.height = 4;
    map.tilesets = {tileset};
    TmxLayer layer;
    layer.width = 4;
    layer.height = 4;
    layer.encoding = Encoding::kBase64Zlib;
    // One id for each of the 4 × 4 cells; every run of four is the run before it shifted by one.
    layer.gids = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
    map.layers = {layer};
    std::string cells;
    // Three bytes a cell, 48 in all. The braces make a string of exactly those bytes, zeros
    // included: i = 5 gives 0, 0, 2.
    for (int i = 0; i < 16; ++i)
    {
        // Blue, green, red: red picks the tile.
        cells += std::string{0, 0, static_cast<char>(1 + i % 4)};
    }
    const bool ok = writeFile(folder + "/map.tmx", tmxText(map)) &&
                    writeFile(folder + "/tiles.tsx", tilesetText(tileset)) &&
                    writeFile(folder + "/map.tga", tgaFile(2, 4, 4, 24, 0, cells));
    return ok ? 0 : 1;
}
