#pragma once

#include "package/FileHeader.h"
#include "package/pak_format.h"

#include <cstdint>
#include <string>
#include <vector>

// A pak put together field by field, for layouts and faults the writer never produces.
class CraftedPak
{
public:
    // Appends payload bytes after the header (or the last payload); returns their offset.
    int32_t addPayload(const std::vector<uint8_t>& bytes);
    // Appends `size` bytes of `fill`; returns their offset.
    int32_t addSpace(int32_t size, uint8_t fill = 0xEE);
    // An entry in use over bytes added by addPayload.
    void addEntry(const std::string& name, int32_t offset, int32_t storedSize,
                  bool isCompressed = false, int32_t originalSize = -1);
    void addFreeBlock(int32_t offset, int32_t allocatedSize);
    void addHeader(const FileHeader& header);
    // Raw index bytes after the entries, for entries encodeFileHeader refuses.
    void addRawIndexBytes(const std::vector<uint8_t>& bytes, uint32_t entryCount);

    // Header, payloads, then the index; the header's length is the real one.
    std::vector<uint8_t> build(uint32_t magic = pak::kMagic) const;

private:
    std::vector<uint8_t> m_payloads = std::vector<uint8_t>(pak::kHeaderBytes);
    std::vector<uint8_t> m_index;
    uint32_t m_entryCount = 0;
};
