/*
 * Opens a zip archive from bytes in memory, reads its members by name and walks their names with a
 * cursor. create hands out an object only when the archive has opened; a failed open resets
 * m_archive, and the other methods that use it check for null. The cursor is an index into the
 * member list, and getFileData neither uses nor moves it.
 */
#include "core/archives/SGZipFile.h"

#include "core/base/TypeInfo.h"
#include "core/log/SGLog.h"
#include "core/support/zip_utils.h"

#include <new>

namespace engine2d
{

SGZipFile* SGZipFile::create(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
    {
        return nullptr;
    }
    SGZipFile* zip = new (std::nothrow) SGZipFile();
    if (zip == nullptr)
    {
        return nullptr;
    }
    if (!zip->initWithBytes(bytes, length))
    {
        zip->release();
        return nullptr;
    }
    return static_cast<SGZipFile*>(zip->autorelease());
}

SGZipFile::~SGZipFile() = default;

bool SGZipFile::initWithBytes(const unsigned char* bytes, size_t length)
{
    m_archive.reset(new (std::nothrow) ZipArchive());
    std::string error;
    if (m_archive == nullptr || !m_archive->open(bytes, length, error))
    {
        SGLogInfo("SGZipFile: %zu bytes do not open: %s", length, error.c_str());
        m_archive.reset();
        return false;
    }
    return true;
}

std::string SGZipFile::getFirstFilename()
{
    m_current = 0;
    return getCurrentFilename();
}

std::string SGZipFile::getNextFilename()
{
    // The cursor stops one past the last member, so further calls keep returning an empty name
    // until getFirstFilename sets it back to 0.
    if (m_archive != nullptr && m_current < m_archive->getMembers().size())
    {
        ++m_current;
    }
    return getCurrentFilename();
}

std::string SGZipFile::getCurrentFilename() const
{
    // An empty name stands for the end of the list, an archive without members or no open archive.
    if (m_archive == nullptr || m_current >= m_archive->getMembers().size())
    {
        return std::string();
    }
    return m_archive->getMembers()[m_current].name;
}

bool SGZipFile::getFileData(const std::string& name, ByteBuffer& out)
{
    // Emptied before the lookup, so a name that is not found leaves no bytes from an earlier read.
    out.clear();
    const ZipMember* member = m_archive != nullptr ? m_archive->findMember(name) : nullptr;
    if (member == nullptr)
    {
        return false;
    }
    std::string error;
    if (!m_archive->readMember(*member, kMaxInflatedBytes, out, error))
    {
        SGLogWarning("SGZipFile: %s", error.c_str());
        return false;
    }
    return true;
}

uint32_t SGZipFile::getClassTypeInfo() const
{
    // The hash is computed on the first call and reused after that.
    static const uint32_t id = hashTypeInfoName(typeid(SGZipFile));
    return id;
}

} // namespace engine2d
