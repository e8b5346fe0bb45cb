/*
 * Loads a diff's index into a list of additions and a list of deletions, and reads the stored
 * bytes of an addition on request. The lists are filled by a successful open and emptied by close.
 * Payloads are returned as stored, so a compressed one is still compressed. readPayload and
 * matchesSha256 share one file handle and its position, so they must not run at the same time.
 */
#include "package/PackageDiff.h"

#include "core/log/SGLog.h"
#include "package/pak_digest.h"
#include "package/pak_format.h"

#include <algorithm>
#include <utility>

using engine2d::SGLogError;

PackageDiff::PackageDiff(const std::string& path, pak::PakFileSystem& fileSystem)
    : Package(path, fileSystem)
{
}

PackageDiff::~PackageDiff()
{
    m_additions.clear();
    m_deletions.clear();
}

int PackageDiff::open()
{
    const int result = Package::open(true, true);
    if (result != pak::kResultOk)
    {
        return result;
    }
    // Kept only when the whole index reads, so a diff that did not open lists nothing.
    std::vector<FileHeader> additions;
    // Deletions go in with their sizes and offset unchecked; the range test below applies to
    // additions.
    std::vector<FileHeader> deletions;
    const int indexResult = readIndex(
        [this, &additions, &deletions](FileHeader& entry)
        {
            if (entry.isFree)
            {
                deletions.push_back(std::move(entry));
                return pak::kResultOk;
            }
            // The allocated size reserves space in the target, so it is capped like payloads.
            if (!pak::isPayloadInside(entry, m_fileLength) || entry.originalSize < 0 ||
                entry.allocatedSize < 0 || entry.allocatedSize > pak::kMaxPayloadBytes)
            {
                // readIndex passes a callback's code on without a description, so the fault is
                // recorded here for describeOpenFailure.
                m_indexDamage =
                    "addition " + entry.name + " (offset " + std::to_string(entry.offset) +
                    ", stored " + std::to_string(entry.storedSize) + ", original " +
                    std::to_string(entry.originalSize) + ", allocated " +
                    std::to_string(entry.allocatedSize) + ") does not fit the file of " +
                    std::to_string(m_fileLength) + " bytes";
                return pak::kResultReadFailed;
            }
            additions.push_back(std::move(entry));
            return pak::kResultOk;
        });
    if (indexResult != pak::kResultOk)
    {
        return indexResult;
    }
    // A stable sort, so that equal sizes are laid out the same way on every run.
    std::stable_sort(additions.begin(), additions.end(), sizeAscent());
    // The members change here, past the last step that can fail with a code.
    m_additions = std::move(additions);
    m_deletions = std::move(deletions);
    return pak::kResultOk;
}

int PackageDiff::close()
{
    m_additions.clear();
    m_deletions.clear();
    return Package::close();
}

int PackageDiff::readPayload(const FileHeader& entry, FileData& out)
{
    out.clear();
    // The cast relies on an offset that is not negative, which open has checked for the entries in
    // getAdditions.
    if (m_file == nullptr || !m_file->seek(static_cast<uint64_t>(entry.offset)))
    {
        return pak::kResultSeekFailed;
    }
    if (!out.allocate(entry.storedSize))
    {
        SGLogError("pak diff %s: addition %s has %d stored bytes, more than the cap of %d",
                    m_path.c_str(), entry.name.c_str(), entry.storedSize, pak::kMaxPayloadBytes);
        return pak::kResultReadFailed;
    }
    if (!m_file->read(out.bytes.get(), static_cast<size_t>(out.length)))
    {
        // A short read may have filled part of the buffer, so the caller gets an empty block
        // instead.
        out.clear();
        return pak::kResultReadFailed;
    }
    return pak::kResultOk;
}

bool PackageDiff::matchesSha256(const std::string& expectedHex)
{
    std::string actualHex;
    // Covers the length measured at open. Where this leaves the file position does not matter to
    // readPayload, which seeks before it reads.
    if (m_file == nullptr || !pak::computeSha256(*m_file, m_fileLength, actualHex))
    {
        SGLogError("pak diff %s: cannot read the file to check its SHA-256", m_path.c_str());
        return false;
    }
    if (!pak::isSameSha256(expectedHex, actualHex))
    {
        SGLogError("pak diff %s: SHA-256 %s differs from the expected %s", m_path.c_str(),
                    actualHex.c_str(), expectedHex.c_str());
        return false;
    }
    return true;
}

const std::vector<FileHeader>& PackageDiff::getAdditions() const
{
    return m_additions;
}

const std::vector<FileHeader>& PackageDiff::getDeletions() const
{
    return m_deletions;
}
