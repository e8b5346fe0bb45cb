/*
 * Boxes a double and dispatches a visitor to its double callback.
 */
#include "core/base/SGDouble.h"

#include "core/base/SGDataVisitor.h"

namespace engine2d
{

SGDouble::SGDouble(double value) : SGBoxedValue(value)
{
}

void SGDouble::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitDouble(this);
}

} // namespace engine2d
