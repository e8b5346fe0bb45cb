#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace engine2d
{

// A file or folder of a benchmark run's own in the system's temporary folder, named
// "<prefix>XXXXXX<suffix>" with a unique middle and removed, with all it holds, along with the
// object: runs at the same time each write their own, and nothing of someone else's is written
// over.
class TemporaryPath
{
public:
    ~TemporaryPath()
    {
        if (!m_path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;

    // Empty when it could not be made.
    const std::string& getPath() const
    {
        return m_path;
    }

protected:
    TemporaryPath(const std::string& prefix, const std::string& suffix)
        : m_path((std::filesystem::temp_directory_path() / (prefix + "XXXXXX" + suffix)).string())
    {
    }

    std::string m_path;
};

// A new empty file.
class TemporaryFile : public TemporaryPath
{
public:
    TemporaryFile(const std::string& prefix, const std::string& suffix)
        : TemporaryPath(prefix, suffix)
    {
        const int file = mkstemps(m_path.data(), static_cast<int>(suffix.size()));
        if (file < 0)
        {
            m_path.clear();
            return;
        }
        close(file);
    }
};

// A new empty folder; its path ends in "/".
class TemporaryFolder : public TemporaryPath
{
public:
    explicit TemporaryFolder(const std::string& prefix) : TemporaryPath(prefix, "")
    {
        if (mkdtemp(m_path.data()) == nullptr)
        {
            m_path.clear();
            return;
        }
        m_path += "/";
    }
};

} // namespace engine2d
