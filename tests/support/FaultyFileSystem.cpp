/*
 * Passes file operations on to the standard file system and makes chosen changing ones fail. Files
 * it opens are wrapped, so their writes, flushes and syncs draw on the same step counter as
 * renames and removes, while reads, seeks and length queries go through uncounted. A wrapped file
 * keeps a reference to the file system that opened it, which must outlive it.
 */
#include "support/FaultyFileSystem.h"

#include <cstring>

namespace
{

class FaultyFile : public pak::PakFile
{
public:
    FaultyFile(std::unique_ptr<pak::PakFile> real, FaultyFileSystem& fileSystem)
        : m_real(std::move(real)), m_fileSystem(fileSystem)
    {
    }

    bool read(void* data, size_t size) override
    {
        return m_real->read(data, size);
    }

    bool write(const void* data, size_t size) override
    {
        if (!m_fileSystem.takeStep())
        {
            // The half is rounded down: a failing write of 5 bytes passes on 2.
            m_real->write(data, size / 2);
            return false;
        }
        return m_real->write(data, size);
    }

    bool seek(uint64_t offset) override
    {
        return m_real->seek(offset);
    }

    bool getLength(uint64_t& length) override
    {
        return m_real->getLength(length);
    }

    bool flush() override
    {
        return m_fileSystem.takeStep() && m_real->flush();
    }

    bool sync() override
    {
        return m_fileSystem.takeStep() && m_real->sync();
    }

    bool close() override
    {
        // The real file is closed even after a stop; just the reported result changes, and no step
        // is counted.
        const bool isClosed = m_real->close();
        return !m_fileSystem.hasStopped() && isClosed;
    }

private:
    std::unique_ptr<pak::PakFile> m_real;
    FaultyFileSystem& m_fileSystem;
};

} // namespace

FaultyFileSystem::FaultyFileSystem(int allowedSteps, Fault fault)
    : m_real(pak::PakFileSystem::standard()), m_allowedSteps(allowedSteps), m_fault(fault)
{
}

std::unique_ptr<pak::PakFile> FaultyFileSystem::open(const std::string& path, const char* mode)
{
    const bool isChanging = std::strchr(mode, 'w') != nullptr;
    // The step comes before the real open, so a failed one leaves an existing file untruncated.
    if (isChanging && !takeStep())
    {
        return nullptr;
    }
    std::unique_ptr<pak::PakFile> real = m_real.open(path, mode);
    if (real == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<FaultyFile>(std::move(real), *this);
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to)
{
    return takeStep() && m_real.rename(from, to);
}

bool FaultyFileSystem::remove(const std::string& path)
{
    return takeStep() && m_real.remove(path);
}

bool FaultyFileSystem::exists(const std::string& path)
{
    return m_real.exists(path);
}

bool FaultyFileSystem::createDirectory(const std::string& path)
{
    return takeStep() && m_real.createDirectory(path);
}

bool FaultyFileSystem::syncDirectory(const std::string& path)
{
    return takeStep() && m_real.syncDirectory(path);
}

int FaultyFileSystem::getStepCount() const
{
    return m_stepCount;
}

bool FaultyFileSystem::hasStopped() const
{
    // With 2 allowed steps the third brings the count to 3, and 3 > 2 means stopped.
    return m_fault == Fault::kStop && m_allowedSteps >= 0 && m_stepCount > m_allowedSteps;
}

bool FaultyFileSystem::takeStep()
{
    ++m_stepCount;
    if (m_fault == Fault::kOneOff)
    {
        // With 2 allowed steps, step 3 fails and step 4 passes again. An allowance of -1 compares
        // with 0, which the count has already passed at the first step.
        return m_stepCount != m_allowedSteps + 1;
    }
    return !hasStopped();
}
