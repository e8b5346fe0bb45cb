#pragma once

#include "core/base/SGBoxedValue.h"

namespace engine2d
{

// A 64-bit float boxed in an object.
class SGDouble : public SGBoxedValue<SGDouble, double>
{
public:
    explicit SGDouble(double value);

    void acceptDataVisitor(SGDataVisitor& visitor) override;
};

} // namespace engine2d
