/*
 * Builds zip archives by laying the inputs out in a temporary folder, running a real archiver
 * there through /bin/sh and reading back the file it wrote. commandFor picks the command line, and
 * shellQuoted protects the paths and the Python source placed in it. The remaining functions patch
 * the method field of a finished archive and make sample text.
 */
#include "support/zip_writers.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{

namespace fs = std::filesystem;

// Python's zipfile writing every input, deflated, into sys.argv[1] ("-": standard output, a
// stream it cannot seek), each with force_zip64 when sys.argv[2] is "zip64".
const char* const kPythonWriter =
    "import os, sys, zipfile\n"
    "zip64 = sys.argv[2] == 'zip64'\n"
    "out = sys.stdout.buffer if sys.argv[1] == '-' else sys.argv[1]\n"
    "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as archive:\n"
    "    for root, folders, files in os.walk('.'):\n"
    "        folders.sort()\n"
    "        for name in sorted(files):\n"
    "            path = os.path.relpath(os.path.join(root, name), '.')\n"
    "            with open(path, 'rb') as source, archive.open(path, 'w', force_zip64=zip64) "
    "as member:\n"
    "                member.write(source.read())\n";

// Wraps the text in single quotes, inside which the shell expands nothing. A quote in the text
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
    {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The command, run in the folder of the inputs, that writes ../p.zip.
std::string commandFor(ZipWriter writer)
{
    switch (writer)
    {
    case ZipWriter::kInfoZip:
        return "zip -q -r ../p.zip .";
    case ZipWriter::kInfoZipZip64:
        return "zip -q -fz -r ../p.zip .";
    // The pipe through cat gives the archiver an output it cannot seek in, so it cannot go back to
    // fill in a header.
    case ZipWriter::kInfoZipStreamed:
        return "zip -q -r - . | cat > ../p.zip";
    case ZipWriter::kInfoZipBzip2:
        return "zip -q -Z bzip2 -r ../p.zip .";
    case ZipWriter::kInfoZipEncrypted:
        return "zip -q -P secret -r ../p.zip .";
    case ZipWriter::kPython:
        return "/usr/bin/python3 -c " + shellQuoted(kPythonWriter) + " ../p.zip plain";
    case ZipWriter::kPythonZip64:
        return "/usr/bin/python3 -c " + shellQuoted(kPythonWriter) + " - zip64 | cat > ../p.zip";
    case ZipWriter::kBsdtar:
        return "bsdtar --format zip -cf ../p.zip .";
    }
    // Reached only for a value that is none of the enumerators; the shell's false exits with a
    // failure, so writeZipWith returns an empty string.
    return "false";
}

} // namespace

const char* describeZipWriter(ZipWriter writer)
{
    switch (writer)
    {
    case ZipWriter::kInfoZip:
        return "zip";
    case ZipWriter::kInfoZipZip64:
        return "zip -fz";
    case ZipWriter::kInfoZipStreamed:
        return "zip, streamed";
    case ZipWriter::kInfoZipBzip2:
        return "zip -Z bzip2";
    case ZipWriter::kInfoZipEncrypted:
        return "zip -P";
    case ZipWriter::kPython:
        return "python zipfile";
    case ZipWriter::kPythonZip64:
        return "python zipfile, force_zip64, streamed";
    case ZipWriter::kBsdtar:
        return "bsdtar";
    }
    return "?";
}

std::string writeZipWith(ZipWriter writer, const std::vector<ZipInput>& inputs)
{
    TempFolder folder;
    // The inputs get a subfolder of their own, so that ../p.zip lands beside the tree and is not
    // archived into itself.
    const fs::path tree = folder.file("tree");
    fs::create_directories(tree);
    for (const ZipInput& input : inputs)
    {
        const fs::path path = tree / input.name;
        // A name such as "sub/" makes a folder even when no input lies in it, and its content is
        // ignored.
        if (!input.name.empty() && input.name.back() == '/')
        {
            fs::create_directories(path);
            continue;
        }
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the archiver starts.
        std::ofstream(path, std::ios::binary) << input.content;
    }
    // The child's output is sent away: nothing reads its pipe.
    const std::string script =
        "cd " + shellQuoted(tree.string()) + " && { " + commandFor(writer) + "; } > /dev/null";
    ChildProcess shell;
    // A shell that does not start, or a wait that gives anything but 0, ends in the empty result;
    // the wait is limited to 60 seconds.
    if (!shell.start("/bin/sh", {"-c", script}) || shell.wait(std::chrono::seconds(60)) != 0)
    {
        return "";
    }
    // The bytes are read into the result before the folder's destructor deletes the archive.
    std::ifstream in(folder.file("p.zip"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withCompressionMethod(std::string archive, uint16_t method)
{
    // The method is 8 bytes into a local header, 10 into a central one.
    const std::pair<std::string, size_t> headers[] = {{std::string("PK\x03\x04", 4), 8},
                                                      {std::string("PK\x01\x02", 4), 10}};
    for (const auto& [signature, offset] : headers)
    {
        // The bound keeps both bytes of the field inside the archive, so a signature cut off near
        // the end is left alone. The search resumes after the 4 signature bytes.
        for (size_t at = archive.find(signature);
             at != std::string::npos && at + offset + 2 <= archive.size();
             at = archive.find(signature, at + 4))
        {
            // Zip fields are little-endian: method 12 is stored as 0C 00.
            archive[at + offset] = static_cast<char>(method & 0xFF);
            archive[at + offset + 1] = static_cast<char>(method >> 8);
        }
    }
    return archive;
}

std::string compressibleText(size_t length)
{
    std::string text;
    for (size_t i = 0; text.size() < length; ++i)
    {
        text += "line " + std::to_string(i % 97) + " of the sample text\n";
    }
    text.resize(length);
    return text;
}
