// scenewriter OUTDIR: writes the sample scene into OUTDIR as sample.json, sample.csb and
// sample_deflated.csb (body compressed). The fuzz targets' seeds come from it.
#include "scenewriter/SceneLayout.h"
#include "scenewriter/sample_scenes.h"
#include "toolcli/tool_command_line.h"

#include <optional>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Takes bytes in a std::string so that JSON text and binary CSB share one writer. The binary mode
// keeps line-end bytes unchanged.
bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Empty content counts as a failure because writeSceneCsb reports a tree it cannot hold by
    // returning no bytes. A file that failed to open leaves the stream failed too, so this one
    // test covers it.
    if (bytes.empty() || !out)
    {
        std::fprintf(stderr, "scenewriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string csbText(const rapidjson::Value& scene, bool compress)
{
    engine2d::extension::CsbOptions options;
    options.compress = compress;
    const std::vector<uint8_t> bytes = scenewriter::writeSceneCsb(scene, options);
    // The iterator range copies zero bytes like any others.
    return std::string(bytes.begin(), bytes.end());
}

constexpr const char* kUsage = "usage: scenewriter OUTDIR\n";

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        // An answer is already the exit status, so it is returned before the argument count is
        // looked at.
        return *answer;
    }
    if (argc != 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rapidjson::Document scene;
    scene.Parse(scenewriter::sampleSceneJson().c_str());
    if (scene.HasParseError())
    {
        std::fprintf(stderr, "scenewriter: the sample scene does not parse\n");
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/";
    // The chain stops at the first failure: if sample.csb cannot be written, sample.json stays and
    // sample_deflated.csb is not attempted.
    const bool isWritten = writeFile(folder + "sample.json", scenewriter::writeSceneJson(scene)) &&
                           writeFile(folder + "sample.csb", csbText(scene, false)) &&
                           writeFile(folder + "sample_deflated.csb", csbText(scene, true));
    return isWritten ? 0 : 1;
}
