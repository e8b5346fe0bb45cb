#include "core/base/TypeInfo.h"

#include <cxxabi.h>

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

namespace
{

// Base classes are read from the Itanium C++ ABI's class type records, which g++ and clang
// emit on this platform: one record kind for a single public base at offset 0, one for any
// other set of bases with each base's offset and flags.
void addClassesAtSameAddress(const std::type_info& type,
                             std::vector<const std::type_info*>& classes)
{
    classes.push_back(&type);
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
    {
        addClassesAtSameAddress(*single->__base_type, classes);
        return;
    }
    const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    if (multiple == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < multiple->__base_count; ++i)
    {
        const abi::__base_class_type_info& base = multiple->__base_info[i];
        if (base.__is_public_p() && !base.__is_virtual_p() && base.__offset() == 0)
        {
            addClassesAtSameAddress(*base.__base_type, classes);
        }
    }
}

} // namespace

std::vector<const std::type_info*> classesAtSameAddress(const std::type_info& type)
{
    std::vector<const std::type_info*> classes;
    addClassesAtSameAddress(type, classes);
    return classes;
}

} // namespace engine2d
