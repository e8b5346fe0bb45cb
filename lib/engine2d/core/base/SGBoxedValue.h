#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

// Shared shape of the boxed values (SGBool, SGInteger, SGFloat, SGDouble): one immutable
// value in an object, so that it can live in the containers. Copying gives null and equality
// is identity, as for the base object.
template <typename Derived, typename Value> class SGBoxedValue : public SGObject
{
public:
    // A new object holding the value, autoreleased.
    static Derived* create(Value value)
    {
        auto* boxed = new Derived(value);
        boxed->autorelease();
        return boxed;
    }

    Value getValue() const
    {
        return m_value;
    }

protected:
    explicit SGBoxedValue(Value value) : m_value(value)
    {
    }

private:
    Value m_value;
};

} // namespace engine2d
