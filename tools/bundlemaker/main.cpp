// bundlemaker: makes the files of the sample bundle that no other tool of ours writes.
//
//   bundlemaker table LAYOUT.txt OUT    a configuration table from its text description
//   bundlemaker zip OUT.zip NAME=FILE...  a zip archive holding each FILE under NAME
#include "bundlemaker/ConfigTableWriter.h"
#include "toolcli/tool_command_line.h"

#include <optional>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

constexpr const char* kUsage = "usage:\n"
                               "  bundlemaker table LAYOUT.txt OUT\n"
                               "  bundlemaker zip OUT.zip NAME=FILE...\n"
                               "A table LAYOUT has one field per line: int8, int16, int32, float,\n"
                               "double, bool, compact or string, then the value.\n";

// Binary mode keeps line ends and other bytes as they are. `bytes` is replaced on success and left
// alone when the file does not open.
bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Returns the process exit code, as writeZip does: 0 when written, 1 after a message on stderr.
int writeTable(const std::string& layout, const std::string& output)
{
    bundlemaker::ConfigTableWriter writer;
    std::string error;
    if (!writer.addFile(layout, error))
    {
        std::fprintf(stderr, "bundlemaker: %s\n", error.c_str());
        return 1;
    }
    // Opened only once the whole layout has been accepted, because opening empties the file; a bad
    // layout leaves an earlier output untouched.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t>& bytes = writer.getBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing forces buffered bytes out, so a late write error shows here. A failed open is
    // caught by the same test, since the stream stays in its failed state.
    if (!out.flush())
    {
        std::fprintf(stderr, "bundlemaker: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

int writeZip(const std::string& output, const std::vector<std::string>& members)
{
    zipFile zip = zipOpen(output.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
    {
        std::fprintf(stderr, "bundlemaker: cannot create %s\n", output.c_str());
        return 1;
    }
    bool isComplete = true;
    for (const std::string& member : members)
    {
        // The first "=" splits the member, so the path may contain more of them: "a=b=c" stores
        // the file "b=c" under "a". A missing "=" and an unreadable file get the same message.
        const size_t equals = member.find('=');
        std::string bytes;
        if (equals == std::string::npos || !readFile(member.substr(equals + 1), bytes))
        {
            std::fprintf(stderr, "bundlemaker: bad member %s\n", member.c_str());
            isComplete = false;
            break;
        }
        const std::string name = member.substr(0, equals);
        // The date fields stay zero, so the archive does not vary with the time of the run.
        zip_fileinfo info = {};
        // The calls must run in this order for each entry, and the && chain stops at the first one
        // that fails.
        isComplete =
            zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_BEST_COMPRESSION) == ZIP_OK &&
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
            zipCloseFileInZip(zip) == ZIP_OK;
        if (!isComplete)
        {
            std::fprintf(stderr, "bundlemaker: cannot add %s\n", name.c_str());
            break;
        }
    }
    // zipClose stands first in the condition so that it also runs after a failed member and
    // releases the archive. Only then is the incomplete file removed.
    if (zipClose(zip, nullptr) != ZIP_OK || !isComplete)
    {
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // An answer from the shared command line check is the exit code and ends the program before
    // any argument is used.
    if (const std::optional<int> answer = toolcli::answerHelpOrRefuse(argc, argv, kUsage))
    {
        return *answer;
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "table")
    {
        return writeTable(arguments[1], arguments[2]);
    }
    // The member list may be empty; the archive is then created and closed without entries.
    if (arguments.size() >= 2 && arguments[0] == "zip")
    {
        return writeZip(arguments[1],
                        std::vector<std::string>(arguments.begin() + 2, arguments.end()));
    }
    // Reached for an unknown command or a wrong number of arguments; exit code 2 sets this apart
    // from the 1 of a failed job.
    std::fputs(kUsage, stderr);
    return 2;
}
