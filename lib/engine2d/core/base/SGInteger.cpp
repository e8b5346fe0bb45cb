/*
 * Boxes an int and dispatches a visitor to its integer callback.
 */
#include "core/base/SGInteger.h"

#include "core/base/SGDataVisitor.h"

namespace engine2d
{

SGInteger::SGInteger(int value) : SGBoxedValue(value)
{
}

void SGInteger::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitInteger(this);
}

} // namespace engine2d
