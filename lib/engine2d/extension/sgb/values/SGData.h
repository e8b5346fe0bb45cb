#pragma once

#include "core/base/SGObject.h"
#include "core/file_io/ByteBuffer.h"

#include <cstddef>

namespace engine2d::extension
{

// A byte buffer the object owns: the bytes of a document (or any file) being read.
class SGData : public SGObject
{
public:
    // Copies `size` bytes; null bytes give an empty buffer.
    SGData(const unsigned char* bytes, size_t size);
    // Takes the buffer over: the bytes stay where they are.
    explicit SGData(ByteBuffer bytes);

    // The first byte, or null for an empty buffer.
    const unsigned char* getBytes() const;
    size_t getLength() const;

private:
    ByteBuffer m_bytes;
};

} // namespace engine2d::extension
