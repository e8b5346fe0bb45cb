/*
 * Boxes a bool and reports it to data visitors through visitBool.
 */
#include "core/base/SGBool.h"

#include "core/base/SGDataVisitor.h"

namespace engine2d
{

SGBool::SGBool(bool value) : SGBoxedValue(value)
{
}

void SGBool::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitBool(this);
}

} // namespace engine2d
