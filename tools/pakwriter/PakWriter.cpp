/*
 * Collects payloads and deletions in memory and lays them out as one pak or diff image. Payloads
 * pass through addPayload, which checks and compresses them on the spot, so that m_entries already
 * holds the bytes to be stored. build changes no entry and can be called repeatedly; it places the
 * payloads, notes their offsets in the index, appends the index and fills in the header last.
 * writeTo builds a fresh image and replaces the target file with it.
 */
#include "pakwriter/PakWriter.h"

#include "core/log/SGLog.h"
#include "package/FileHeader.h"
#include "package/PakFileSystem.h"
#include "package/pak_format.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <zlib.h>

using engine2d::SGLogError;

namespace pak
{

namespace
{

// The length is checked against the payload cap before the buffer is sized, so an oversized file
// is refused without allocating for it.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<PakFile> file = PakFileSystem::standard().open(path, "rb");
    uint64_t length = 0;
    if (file == nullptr || !file->getLength(length) ||
        length > static_cast<uint64_t>(kMaxPayloadBytes))
    {
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    return file->read(bytes.data(), bytes.size());
}

// Changes A to Z and leaves other bytes alone, whatever the locale, so multi-byte UTF-8 characters
// in a name stay intact.
std::string toLowerAscii(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A name shorter than the prefix does not match, since compare then sees just the shorter text; an
// empty prefix matches every name.
bool hasPrefix(const std::string& name, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&name](const std::string& prefix)
                       { return name.compare(0, prefix.size(), prefix) == 0; });
}

} // namespace

bool PakWriter::addFile(const std::string& name, const std::vector<uint8_t>& bytes,
                        bool isCompressed)
{
    return addPayload(name, bytes, isCompressed, true);
}

bool PakWriter::addLooseFile(const std::string& name, const std::vector<uint8_t>& bytes,
                             bool isCompressed)
{
    return addPayload(name, bytes, isCompressed, false);
}

bool PakWriter::addDeletion(const std::string& name, bool isInPackage)
{
    // Deletions are checked for length alone: the same name may also be added as a payload or be
    // deleted twice.
    if (name.size() > kMaxNameBytes)
    {
        SGLogError("pakwriter: deletion name '%.64s...' is over %zu bytes", name.c_str(),
                    kMaxNameBytes);
        return false;
    }
    Entry entry;
    entry.name = name;
    entry.isInPackage = isInPackage;
    entry.isDeletion = true;
    m_entries.push_back(std::move(entry));
    return true;
}

bool PakWriter::addPayload(const std::string& name, const std::vector<uint8_t>& bytes,
                           bool isCompressed, bool isInPackage)
{
    // The size check comes first because the size is narrowed to int32_t below.
    if (name.size() > kMaxNameBytes || bytes.size() > static_cast<size_t>(kMaxPayloadBytes))
    {
        SGLogError("pakwriter: '%.64s' (%zu bytes) has a name over %zu bytes or is over %d bytes",
                    name.c_str(), bytes.size(), kMaxNameBytes, kMaxPayloadBytes);
        return false;
    }
    // A name may occur once in the pak and once as a loose file, since these are separate targets.
    // The scan covers all entries for each one added, so the cost grows with the square of their
    // number.
    for (const Entry& entry : m_entries)
    {
        if (!entry.isDeletion && entry.isInPackage == isInPackage && entry.name == name)
        {
            SGLogError("pakwriter: '%s' is added twice", name.c_str());
            return false;
        }
    }
    Entry entry;
    entry.name = name;
    entry.isInPackage = isInPackage;
    entry.originalSize = static_cast<int32_t>(bytes.size());
    entry.stored = bytes;
    if (isCompressed)
    {
        // compressBound gives the worst case for the buffer; compress2 then overwrites
        // compressedLength with the length it really used.
        uLongf compressedLength = compressBound(static_cast<uLong>(bytes.size()));
        std::vector<uint8_t> compressed(compressedLength);
        // The compressed form is kept only when strictly smaller. Otherwise the entry stays raw
        // with isCompressed false, as an empty payload does, because zlib's output is never
        // shorter than 0 bytes.
        if (compress2(compressed.data(), &compressedLength, bytes.data(),
                      static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) == Z_OK &&
            compressedLength < bytes.size())
        {
            compressed.resize(compressedLength);
            entry.stored = std::move(compressed);
            entry.isCompressed = true;
        }
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool PakWriter::addFolder(const std::string& folder, const FolderOptions& options)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_regular_file(error))
        {
            files.push_back(it->path());
        }
    }
    // A failed walk leaves a partial list, so this is checked before the first file is added.
    if (error)
    {
        SGLogError("pakwriter: cannot read the folder %s: %s", folder.c_str(),
                    error.message().c_str());
        return false;
    }
    // Directory order is unspecified; sorting makes the order of adding repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::string name = file.lexically_relative(folder).generic_string();
        // Lower-casing can make two files collide: "A.txt" and "a.txt" both become "a.txt", and
        // addPayload refuses the second. Loose names keep their case.
        if (!options.isLoose)
        {
            name = toLowerAscii(name);
        }
        std::vector<uint8_t> bytes;
        if (!readWholeFile(file.string(), bytes))
        {
            SGLogError("pakwriter: cannot read %s", file.c_str());
            return false;
        }
        // Prefixes are compared with the name as it will be stored, so for pak entries they must
        // be given in lower case.
        const bool isCompressed = options.isCompressed && !hasPrefix(name, options.storedPrefixes);
        if (!addPayload(name, bytes, isCompressed, !options.isLoose))
        {
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> PakWriter::build() const
{
    std::vector<const Entry*> payloads;
    std::vector<const Entry*> deletions;
    for (const Entry& entry : m_entries)
    {
        (entry.isDeletion ? deletions : payloads).push_back(&entry);
    }
    // The sort is stable so that a pak entry and a loose file of the same name keep the order they
    // were added in.
    std::stable_sort(payloads.begin(), payloads.end(),
                     [](const Entry* a, const Entry* b) { return a->name < b->name; });
    // The 4 is the entry count that opens the index. Summing in 64 bits before building guarantees
    // that the int32_t offsets and sizes below cannot overflow.
    uint64_t totalBytes = kHeaderBytes + 4;
    for (const Entry& entry : m_entries)
    {
        totalBytes += kEntryFixedBytes + entry.name.size() + entry.stored.size();
    }
    if (totalBytes > static_cast<uint64_t>(INT32_MAX))
    {
        SGLogError("pakwriter: %llu bytes do not fit a pak of at most 2 GiB",
                    static_cast<unsigned long long>(totalBytes));
        return {};
    }

    // The header's room is reserved up front, so image.size() is at each moment the file offset of
    // the next payload.
    std::vector<uint8_t> image(kHeaderBytes);
    std::vector<uint8_t> index(4);
    engine2d::writeBigEndian(index.data(), static_cast<uint32_t>(m_entries.size()), 4);
    for (const Entry* entry : payloads)
    {
        FileHeader header;
        header.isCompressed = entry->isCompressed;
        header.isInPackage = entry->isInPackage;
        header.storedSize = static_cast<int32_t>(entry->stored.size());
        header.originalSize = entry->originalSize;
        header.allocatedSize = header.storedSize;
        // Must be taken before the payload is appended. After the 16-byte header, a first payload
        // of 100 bytes gets offset 16 and the second gets 116.
        header.offset = static_cast<int32_t>(image.size());
        header.name = entry->name;
        encodeFileHeader(header, index);
        image.insert(image.end(), entry->stored.begin(), entry->stored.end());
    }
    // A deletion is an index entry marked free, with no payload behind it.
    for (const Entry* entry : deletions)
    {
        FileHeader header;
        header.isFree = true;
        header.isInPackage = entry->isInPackage;
        header.name = entry->name;
        encodeFileHeader(header, index);
    }
    const uint32_t indexOffset = static_cast<uint32_t>(image.size());
    image.insert(image.end(), index.begin(), index.end());
    // Written last, over the reserved bytes, because the total length and the index offset are
    // known only now.
    encodeHeader(image.data(), kMagic, static_cast<uint32_t>(image.size()), kVersion, indexOffset);
    return image;
}

bool PakWriter::writeTo(const std::string& path) const
{
    const std::vector<uint8_t> image = build();
    // An empty image means that build refused the size; a valid one has at least the header and
    // the entry count.
    if (image.empty() || !PakFileSystem::standard().replaceFile(path, image.data(), image.size()))
    {
        SGLogError("pakwriter: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

size_t PakWriter::getEntryCount() const
{
    return m_entries.size();
}

} // namespace pak
