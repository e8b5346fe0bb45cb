#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in "/".
    const std::string& getPath() const;
    // getPath() + name.
    std::string file(const std::string& name) const;

    // The bytes of a file below the folder; empty when it cannot be read.
    std::vector<uint8_t> read(const std::string& name) const;
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    bool exists(const std::string& name) const;
    void makeFolder(const std::string& name) const;

private:
    std::string m_path;
};

std::vector<uint8_t> toBytes(const std::string& text);
