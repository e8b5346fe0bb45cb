#pragma once

#include "core/base/SGBoxedValue.h"

namespace engine2d
{

// A 32-bit float boxed in an object.
class SGFloat : public SGBoxedValue<SGFloat, float>
{
public:
    explicit SGFloat(float value);

    void acceptDataVisitor(SGDataVisitor& visitor) override;
};

} // namespace engine2d
