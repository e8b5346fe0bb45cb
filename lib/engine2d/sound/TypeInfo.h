#pragma once

#include <cstdint>

namespace sound
{

// Implemented by the sound classes that report a numeric class id (the engine's
// hashTypeInfoName of their own type).
class TypeInfo
{
public:
    virtual uint32_t getClassTypeInfo() const = 0;

protected:
    ~TypeInfo() = default;
};

} // namespace sound
