#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine2d_test
{

// A file with the given bytes under the temporary folder, removed when the object goes.
// Names are unique, so test processes running side by side do not meet.
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& bytes, const std::string& suffix = ".bin")
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "engine2d_test_XXXXXX").string() + suffix;
        const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        EXPECT_GE(fd, 0) << pattern;
        if (fd >= 0)
        {
            EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(fd);
            m_path = pattern;
        }
    }

    ~ScratchFile()
    {
        if (!m_path.empty())
        {
            std::remove(m_path.c_str());
        }
    }

    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const char* path() const
    {
        return m_path.c_str();
    }

private:
    std::string m_path;
};

} // namespace engine2d_test
