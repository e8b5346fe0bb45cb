/*
 * Creates, fills, reads and deletes one uniquely named temporary folder. The path set by the
 * constructor is the state the other methods share: names are resolved against it, and it stays
 * empty when no folder could be made.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine2d_test
{

ScratchFolder::ScratchFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "engine2d_lua_test_XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in the buffer it is given, so pattern holds the real
    // folder name only after it succeeds.
    if (mkdtemp(pattern.data()) != nullptr)
    {
        m_path = pattern;
    }
    EXPECT_FALSE(m_path.empty()) << "mkdtemp " << pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    // The error code overload keeps remove_all from throwing out of the destructor.
    if (!m_path.empty())
    {
        std::filesystem::remove_all(m_path, error);
    }
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = std::filesystem::path(m_path) / name;
    std::error_code error;
    // The error is not checked here; a folder that could not be made shows when the stream below
    // fails to open.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.good()) << path;
}

std::string ScratchFolder::read(const std::string& name) const
{
    std::ifstream in(std::filesystem::path(m_path) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace engine2d_test
