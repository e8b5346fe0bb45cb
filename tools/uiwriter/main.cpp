// uiwriter dialog OUTDIR: writes the sample's card dialog as card_dialog.json and
// card_dialog.csb into OUTDIR.
// uiwriter seeds OUTDIR: writes UI documents of the current and legacy formats, in JSON and
// stored and compressed CSB, the seeds of the GUI reader's fuzz targets.
#include "toolcli/tool_command_line.h"
#include "uiwriter/UiLayout.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Empty input counts as a failure because writeUiCsb returns no bytes for a tree it cannot hold.
// The file has been opened by then, so an empty one may remain on disk.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out)
    {
        std::fprintf(stderr, "uiwriter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The text goes through the binary path, so its line ends reach the file unchanged on any
// platform.
bool writeText(const std::string& path, const std::string& text)
{
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// name.json, name.csb and name_z.csb of one document.
bool writeAllForms(const std::string& folder, const std::string& name,
                   const uiwriter::UiDocumentLayout& layout)
{
    // The first form that fails ends the chain: later forms are not written, and files written
    // before it stay.
    return writeText(folder + name + ".json", uiwriter::writeUiJson(layout))
           && writeFile(folder + name + ".csb", uiwriter::writeUiCsb(layout))
           && writeFile(folder + name + "_z.csb", uiwriter::writeUiCsb(layout, true));
}

constexpr const char* kUsage = "usage: uiwriter dialog OUTDIR | uiwriter seeds OUTDIR\n";

// Exit status 2 marks a wrong command line, while main returns 1 when a file could not be written.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The test is whether an answer exists, not its value, so an answer of 0 also ends the program
    // here.
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    using namespace uiwriter;
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc != 3)
    {
        return usage();
    }
    // The folder has to exist already, since opening an output stream creates no directories.
    const std::string folder = std::string(argv[2]) + "/";
    if (command == "dialog")
    {
        const UiDocumentLayout dialog = makeCardDialogLayout();
        const bool ok = writeText(folder + "card_dialog.json", writeUiJson(dialog))
                        && writeFile(folder + "card_dialog.csb", writeUiCsb(dialog));
        return ok ? 0 : 1;
    }
    if (command == "seeds")
    {
        // Differs from the plain dialog in member order alone, which gives readers a document
        // whose design size follows the widget tree.
        UiDocumentLayout sizesLast = makeCardDialogLayout();
        sizesLast.designSizeLast = true;
        // Three documents in three forms and the legacy one as JSON make 3 * 3 + 1 = 10 files.
        const bool ok = writeAllForms(folder, "dialog", makeCardDialogLayout())
                        && writeAllForms(folder, "sizes_last", sizesLast)
                        && writeAllForms(folder, "wide", makeWideTreeLayout(40))
                        && writeText(folder + "legacy.json", writeUiJson(makeLegacyLayout()));
        return ok ? 0 : 1;
    }
    return usage();
}
