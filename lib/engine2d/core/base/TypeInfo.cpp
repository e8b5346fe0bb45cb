#include "core/base/TypeInfo.h"

namespace engine2d
{

namespace
{
constexpr uint32_t kHashPrime = 16777619u;
}

uint32_t hashTypeName(const char* name)
{
    uint32_t hash = 0;
    if (name == nullptr)
    {
        return hash;
    }
    for (const char* c = name; *c != '\0'; ++c)
    {
        // Plain ASCII upper-casing, whatever the locale.
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 'a' && byte <= 'z')
        {
            byte = static_cast<unsigned char>(byte - 'a' + 'A');
        }
        hash = (hash * kHashPrime) ^ byte;
    }
    return hash;
}

uint32_t hashTypeInfoName(const std::type_info& info)
{
    return hashTypeName(info.name());
}

} // namespace engine2d
