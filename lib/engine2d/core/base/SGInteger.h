#pragma once

#include "core/base/SGBoxedValue.h"

namespace engine2d
{

// A signed 32-bit integer boxed in an object.
class SGInteger : public SGBoxedValue<SGInteger, int>
{
public:
    explicit SGInteger(int value);

    void acceptDataVisitor(SGDataVisitor& visitor) override;
};

} // namespace engine2d
