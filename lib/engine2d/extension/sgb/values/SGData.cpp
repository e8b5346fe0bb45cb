#include "extension/sgb/values/SGData.h"

namespace engine2d::extension
{

SGData::SGData(const unsigned char* bytes, size_t size)
{
    if (bytes != nullptr)
    {
        m_bytes.assign(bytes, bytes + size);
    }
}

const unsigned char* SGData::getBytes() const
{
    return m_bytes.empty() ? nullptr : m_bytes.data();
}

size_t SGData::getLength() const
{
    return m_bytes.size();
}

} // namespace engine2d::extension
