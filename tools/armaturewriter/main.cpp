// armaturewriter OUTDIR: writes one small armature as hero.json, hero.xml, hero.csb (stored
// body) and hero_packed.csb (compressed body) into OUTDIR; the fuzz targets' seeds come from it.
// armaturewriter character OUTDIR: writes the sample's character as character.json.
#include "armaturewriter/ArmatureLayout.h"
#include "extension/editor_format/CSBWriter.h"
#include "toolcli/tool_command_line.h"

#include <optional>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Binary mode keeps the bytes as given, which the CSB data needs. A path that fails to open leaves
// the stream in a failed state, so the one test after the write reports that case too.
bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
    {
        std::fprintf(stderr, "armaturewriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The returned string is only a byte container: it is built from the iterator range, so zero bytes
// inside the CSB data do not cut it short.
std::string csbOf(const std::string& json, bool compress)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    engine2d::extension::CsbOptions options;
    options.compress = compress;
    const std::vector<uint8_t> bytes = engine2d::extension::writeCsb(document, options);
    return std::string(bytes.begin(), bytes.end());
}

constexpr const char* kUsage = "usage: armaturewriter OUTDIR | armaturewriter character OUTDIR\n";

} // namespace

int main(int argc, char** argv)
{
    // A value here is the exit code to end with; the run goes on only when the optional is empty.
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    // Three arguments with any other first word fall through to the argc test below and end with
    // the usage text and exit code 2.
    if (argc == 3 && std::string(argv[1]) == "character")
    {
        const std::string json =
            armaturewriter::writeArmatureJson(armaturewriter::makeCharacterArmature());
        return writeFile(std::string(argv[2]) + "/character.json", json) ? 0 : 1;
    }
    if (argc != 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const armaturewriter::ArmatureLayout layout = armaturewriter::makeSampleArmature(3, 2, 3);
    const std::string json = armaturewriter::writeArmatureJson(layout);
    // The chain stops at the first file that fails, and files written before it stay in the
    // folder. Both CSB files come from the same JSON text, so they differ only in the compress
    // option.
    const bool isWritten =
        writeFile(folder + "hero.json", json) &&
        writeFile(folder + "hero.xml", armaturewriter::writeArmatureXml(layout)) &&
        writeFile(folder + "hero.csb", csbOf(json, false)) &&
        writeFile(folder + "hero_packed.csb", csbOf(json, true));
    return isWritten ? 0 : 1;
}
