#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace engine2d
{

// A new empty file of its own in the system's temporary folder, named "<prefix>XXXXXX<suffix>"
// with a unique middle, removed with the object: benchmark runs at the same time each write
// their own, and no file of someone else's is written over.
class TemporaryFile
{
public:
    TemporaryFile(const std::string& prefix, const std::string& suffix)
        : m_path((std::filesystem::temp_directory_path() / (prefix + "XXXXXX" + suffix)).string())
    {
        const int file = mkstemps(m_path.data(), static_cast<int>(suffix.size()));
        if (file < 0)
        {
            m_path.clear();
            return;
        }
        close(file);
    }

    ~TemporaryFile()
    {
        if (!m_path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
        }
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Empty when the file could not be made.
    const std::string& getPath() const
    {
        return m_path;
    }

private:
    std::string m_path;
};

// A new folder of its own in the system's temporary folder, removed with everything in it
// along with the object.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string& prefix)
        : m_path((std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string())
    {
        if (mkdtemp(m_path.data()) == nullptr)
        {
            m_path.clear();
            return;
        }
        m_path += "/";
    }

    ~TemporaryFolder()
    {
        if (!m_path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Ends in "/"; empty when the folder could not be made.
    const std::string& getPath() const
    {
        return m_path;
    }

private:
    std::string m_path;
};

} // namespace engine2d
