/*
 * Keeps a byte buffer alive as an object, filled either by copying or by moving; getBytes points
 * into it and must not outlive it.
 */
#include "extension/sgb/values/SGData.h"

#include <utility>

namespace engine2d::extension
{

SGData::SGData(const unsigned char* bytes, size_t size) : m_bytes(ByteBuffer::copyOf(bytes, size))
{
}

SGData::SGData(ByteBuffer bytes) : m_bytes(std::move(bytes))
{
}

const unsigned char* SGData::getBytes() const
{
    return m_bytes.data();
}

size_t SGData::getLength() const
{
    return m_bytes.size();
}

} // namespace engine2d::extension
