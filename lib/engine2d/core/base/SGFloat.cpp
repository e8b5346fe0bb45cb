/*
 * Boxes a float and dispatches a visitor to its float callback.
 */
#include "core/base/SGFloat.h"

#include "core/base/SGDataVisitor.h"

namespace engine2d
{

SGFloat::SGFloat(float value) : SGBoxedValue(value)
{
}

void SGFloat::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitFloat(this);
}

} // namespace engine2d
