/*
 * Implements conversion from a point, scaling and tolerant comparison for a float width and
 * height.
 */
#include "core/math/SGSize.h"

#include "core/math/SGPoint.h"

#include <cfloat>
#include <cmath>

namespace engine2d
{

SGSize::SGSize(const SGPoint& point) : width(point.x), height(point.y)
{
}

void SGSize::setSize(float widthValue, float heightValue)
{
    width = widthValue;
    height = heightValue;
}

SGSize SGSize::operator*(float factor) const
{
    return SGSize(width * factor, height * factor);
}

SGSize SGSize::operator/(float divisor) const
{
    return SGSize(width / divisor, height / divisor);
}

bool SGSize::equals(const SGSize& other) const
{
    // The tolerance does not scale with the values: from magnitude 1 upwards only identical floats
    // pass.
    return std::fabs(width - other.width) < FLT_EPSILON &&
           std::fabs(height - other.height) < FLT_EPSILON;
}

} // namespace engine2d
