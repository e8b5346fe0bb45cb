/*
 * Makes a uniquely named folder with mkdtemp, builds paths in it by joining strings, and deletes
 * the whole tree in the destructor. The stored path ends in "/", so the other methods reach an
 * entry by appending its name.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder()
{
    const char* root = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X characters in
    // place, so the pattern has to be a writable string.
    std::string pattern =
        std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/engine2d_test_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern + "/";
}

TempFolder::~TempFolder()
{
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor, which would end the program.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

const std::string& TempFolder::getPath() const
{
    return m_path;
}

std::string TempFolder::file(const std::string& name) const
{
    return m_path + name;
}

std::vector<uint8_t> TempFolder::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

void TempFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    // Parent folders are made first, as an ofstream creates only the file: "a/b.txt" needs "a".
    const std::filesystem::path path(file(name));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

bool TempFolder::exists(const std::string& name) const
{
    std::error_code error;
    return std::filesystem::exists(file(name), error);
}

void TempFolder::makeFolder(const std::string& name) const
{
    std::filesystem::create_directories(file(name));
}

std::vector<uint8_t> toBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
