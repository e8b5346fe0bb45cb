#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine2d
{

// Implemented by classes that report a numeric class id, computed once per class with
// hashTypeInfoName over their own type.
class TypeInfo
{
public:
    virtual uint32_t getClassTypeInfo() const = 0;

protected:
    ~TypeInfo() = default;
};

// Case-insensitive 32-bit hash of a type name: h = (h * 16777619) ^ upper(byte) for each
// byte, from 0. An empty or null name gives 0.
uint32_t hashTypeName(const char* name);

// hashTypeName of the type's mangled name. It is the class id of engine classes and the key
// under which the script host records a class's script type name.
uint32_t hashTypeInfoName(const std::type_info& info);

// The class type and each public, non-virtual base class that starts at the same address as
// it, most derived first along each base chain: the classes a pointer to an object of that
// class may be read as without adjusting it. Just the type itself for a type that is no class
// or has no such base.
std::vector<const std::type_info*> classesAtSameAddress(const std::type_info& type);

} // namespace engine2d
