#pragma once

#include "core/base/SGBoxedValue.h"

namespace engine2d
{

// A bool boxed in an object (property-list true and false).
class SGBool : public SGBoxedValue<SGBool, bool>
{
public:
    explicit SGBool(bool value);

    void acceptDataVisitor(SGDataVisitor& visitor) override;
};

} // namespace engine2d
