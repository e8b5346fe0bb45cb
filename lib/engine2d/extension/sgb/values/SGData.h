#pragma once

#include "core/base/SGObject.h"

#include <cstddef>
#include <vector>

namespace engine2d::extension
{

// A byte buffer the object owns: the bytes of a document (or any file) being read.
class SGData : public SGObject
{
public:
    // Copies `size` bytes; null bytes give an empty buffer.
    SGData(const unsigned char* bytes, size_t size);

    // The first byte, or null for an empty buffer.
    const unsigned char* getBytes() const;
    size_t getLength() const;

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace engine2d::extension
