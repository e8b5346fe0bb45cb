// sgbwriter OUTDIR: writes sample StageBuilder documents into OUTDIR: minimal.sgbi (one plain
// node), every_kind.sgbi (every property kind, sequences, channels and tracks) and
// embedding.sgbi with the sub-document it names, embedded.sgbi (whose root declares the
// extra property "visible"). The fuzz target's seeds come from it.
#include "extension/sgb/format/sgb_format.h"
#include "sgbwriter/SgbiWriter.h"
#include "sgbwriter/sample_documents.h"
#include "toolcli/tool_command_line.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

bool writeFile(const std::string& path, const sgbwriter::Document& document)
{
    const std::vector<uint8_t> bytes = sgbwriter::writeSgbi(document);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out)
    {
        std::fprintf(stderr, "sgbwriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

sgbwriter::Document makeEmbeddedDocument()
{
    sgbwriter::Document document = sgbwriter::makeMinimalDocument();
    sgbwriter::Property visible;
    visible.kind = static_cast<uint32_t>(engine2d::extension::sgb::PropertyKind::kFlag);
    visible.name = "visible";
    visible.value = {sgbwriter::Field::flag(true)};
    document.root.extraProperties = {visible};
    return document;
}

constexpr const char* kUsage = "usage: sgbwriter OUTDIR\n";

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    if (argc != 2)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool isWritten =
        writeFile(folder + "minimal.sgbi", sgbwriter::makeMinimalDocument()) &&
        writeFile(folder + "every_kind.sgbi", sgbwriter::makeEveryKindDocument()) &&
        writeFile(folder + "embedding.sgbi", sgbwriter::makeEmbeddingDocument("embedded")) &&
        writeFile(folder + "embedded.sgbi", makeEmbeddedDocument());
    return isWritten ? 0 : 1;
}
