#include "package/PackageRun.h"

#include "core/log/SGLog.h"
#include "package/pak_format.h"
#include "package/pak_index_check.h"

#include <utility>

using engine2d::SGLogError;

PackageRun::PackageRun(const std::string& path, pak::PakFileSystem& fileSystem)
    : Package(path, fileSystem)
{
}

PackageRun::~PackageRun()
{
    m_index.clear();
}

int PackageRun::open()
{
    const int result = Package::open(true, true);
    if (result != pak::kResultOk)
    {
        return result;
    }
    // Built aside and kept only when the whole index reads: a pak that did not open serves
    // nothing, not the entries before the fault.
    std::map<std::string, FileHeader> index;
    const int indexResult = readIndex(
        [&index](FileHeader& entry)
        {
            if (entry.isFree)
            {
                return pak::kResultOk;
            }
            std::string name = entry.name;
            index[std::move(name)] = std::move(entry);
            return pak::kResultOk;
        });
    if (indexResult != pak::kResultOk)
    {
        return indexResult;
    }
    // The same checks as the updater's open: an entry it would refuse is not served either.
    m_indexDamage = pak::findIndexDamage(index, m_indexOffset);
    if (!m_indexDamage.empty())
    {
        return pak::kResultReadFailed;
    }
    m_index = std::move(index);
    return pak::kResultOk;
}

int PackageRun::close()
{
    m_index.clear();
    return Package::close();
}

int PackageRun::readFile(const std::string& name, FileData& out)
{
    const auto found = m_index.find(name);
    if (found == m_index.end() || m_file == nullptr)
    {
        return pak::kResultNotFound;
    }
    const FileHeader& entry = found->second;
    if (!m_file->seek(static_cast<uint64_t>(entry.offset)))
    {
        return pak::kResultSeekFailed;
    }
    FileData stored;
    if (!stored.allocate(entry.storedSize))
    {
        SGLogError("pak %s: entry %s has %d stored bytes, more than the cap of %d", m_path.c_str(),
                    name.c_str(), entry.storedSize, pak::kMaxPayloadBytes);
        return pak::kResultReadFailed;
    }
    if (!m_file->read(stored.bytes.get(), static_cast<size_t>(stored.length)))
    {
        return pak::kResultReadFailed;
    }
    if (!entry.isCompressed)
    {
        out = std::move(stored);
        return pak::kResultOk;
    }
    // Inflating is the only check of a compressed payload's bytes; it waits for the read so
    // that opening a large pak costs one pass over its index, not over every payload.
    if (!pak::inflatePayload(name, stored, entry.originalSize, out))
    {
        SGLogError("pak %s: entry %s is damaged: its %d stored bytes do not inflate to %d",
                    m_path.c_str(), name.c_str(), entry.storedSize, entry.originalSize);
        return pak::kResultInflateFailed;
    }
    return pak::kResultOk;
}

int PackageRun::checkCompressedEntries(std::string& damagedName)
{
    for (const auto& [name, entry] : m_index)
    {
        if (!entry.isCompressed)
        {
            continue;
        }
        FileData payload;
        const int result = readFile(name, payload);
        if (result != pak::kResultOk)
        {
            damagedName = name;
            return result;
        }
    }
    return pak::kResultOk;
}

bool PackageRun::hasFile(const std::string& name) const
{
    return m_index.count(name) != 0;
}

int PackageRun::getEntryOffset(const std::string& name, int32_t& offset) const
{
    offset = 0;
    const auto found = m_index.find(name);
    if (found == m_index.end())
    {
        return pak::kResultNotFound;
    }
    if (found->second.isCompressed)
    {
        return pak::kResultCompressed;
    }
    offset = found->second.offset;
    return pak::kResultOk;
}

const std::map<std::string, FileHeader>& PackageRun::getIndex() const
{
    return m_index;
}
