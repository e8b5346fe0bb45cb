#pragma once

#include <string>

namespace engine2d_test
{

// A fresh folder under the system's temporary folder, removed with its contents when the
// object goes.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, without a trailing "/".
    const std::string& path() const
    {
        return m_path;
    }

    // Writes a file below the folder, making the folders on its way.
    void write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file below the folder; empty when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace engine2d_test
