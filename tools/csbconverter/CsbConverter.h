#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace csbconverter
{

// Converts Studio UI, scene and armature documents between their JSON and binary (CSB) forms.
// Every conversion is checked: the binary form written is read back with the engine's own
// loader and must give the same tree, so what it cannot hold is refused rather than changed.
class CsbConverter
{
public:
    // Deflates the body of the binary files written.
    void setCompress(bool isCompressed);

    // JSON text to a binary file. False, with `failure` saying why, for a text that does not
    // parse, a tree that is no UI, scene or armature document, a legacy UI document, or a value
    // the binary form cannot hold (the failure names it by its JSON pointer).
    bool toBinary(const std::string& json, std::vector<uint8_t>& bytes, std::string& failure) const;

    // A binary file to indented JSON text. False, with `failure`, for a damaged container or a
    // number text that reads as no finite number.
    bool toJson(std::vector<uint8_t> bytes, std::string& json, std::string& failure) const;

private:
    bool m_isCompressed = false;
};

} // namespace csbconverter
