/*
 * Builds the image of a pak in memory from two growing buffers, one for payloads and one for
 * encoded index entries, with a running entry count. Nothing compares the two, so an entry may
 * name offsets and sizes that its payload does not have.
 */
#include "CraftedPak.h"

int32_t CraftedPak::addPayload(const std::vector<uint8_t>& bytes)
{
    // The payload buffer starts with the header's bytes reserved, so its size is already the
    // offset in the finished file.
    const int32_t offset = static_cast<int32_t>(m_payloads.size());
    m_payloads.insert(m_payloads.end(), bytes.begin(), bytes.end());
    return offset;
}

int32_t CraftedPak::addSpace(int32_t size, uint8_t fill)
{
    return addPayload(std::vector<uint8_t>(static_cast<size_t>(size), fill));
}

void CraftedPak::addEntry(const std::string& name, int32_t offset, int32_t storedSize,
                          bool isCompressed, int32_t originalSize)
{
    FileHeader header;
    header.isCompressed = isCompressed;
    header.isInPackage = true;
    header.storedSize = storedSize;
    // A negative original size, the default, stands for the stored size.
    header.originalSize = originalSize < 0 ? storedSize : originalSize;
    header.allocatedSize = storedSize;
    header.offset = offset;
    header.name = name;
    addHeader(header);
}

void CraftedPak::addFreeBlock(int32_t offset, int32_t allocatedSize)
{
    FileHeader header;
    header.isFree = true;
    header.isInPackage = true;
    header.allocatedSize = allocatedSize;
    header.offset = offset;
    addHeader(header);
}

void CraftedPak::addHeader(const FileHeader& header)
{
    pak::encodeFileHeader(header, m_index);
    ++m_entryCount;
}

void CraftedPak::addRawIndexBytes(const std::vector<uint8_t>& bytes, uint32_t entryCount)
{
    m_index.insert(m_index.end(), bytes.begin(), bytes.end());
    m_entryCount += entryCount;
}

std::vector<uint8_t> CraftedPak::build(uint32_t magic) const
{
    std::vector<uint8_t> image = m_payloads;
    const uint32_t indexOffset = static_cast<uint32_t>(image.size());
    image.resize(image.size() + 4);
    engine2d::writeBigEndian(image.data() + indexOffset, m_entryCount, 4);
    image.insert(image.end(), m_index.begin(), m_index.end());
    // The header goes in last, over the bytes reserved at the front, because it holds the total
    // length.
    pak::encodeHeader(image.data(), magic, static_cast<uint32_t>(image.size()), pak::kVersion,
                      indexOffset);
    return image;
}
