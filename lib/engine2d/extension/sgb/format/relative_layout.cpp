/*
 * Turns the positions, sizes and scales stored in a document into the values a node is given, by
 * plain arithmetic on the stored value, the container and the resolution scale. A type number
 * picks the formula, and the percentage cases share one truncating helper. Nothing is kept between
 * calls, so they can come in any order.
 */
#include "extension/sgb/format/relative_layout.h"

#include "core/log/SGLog.h"

#include <cmath>

namespace engine2d::extension::sgb
{

namespace
{

// Truncates in float rather than through an int, so a value from a corrupt document beyond the
// int range cannot overflow the conversion.
float percentOf(float percent, float extent)
{
    // 33 percent of an extent of 50 is 16.5 and gives 16; -33 percent gives -16, not -17.
    return std::trunc(percent * extent / 100.0f);
}

} // namespace

SGPoint resolvePosition(const SGPoint& stored, uint32_t positionType, const SGSize& container,
                        float resolutionScale)
{
    const float width = container.width;
    const float height = container.height;
    switch (positionType)
    {
    case 0:
        return stored;
    case 1:
        // A stored y of 30 in a container 320 high becomes 290.
        return SGPoint(stored.x, height - stored.y);
    case 2:
        return SGPoint(width - stored.x, height - stored.y);
    case 3:
        return SGPoint(width - stored.x, stored.y);
    case 4:
        return SGPoint(percentOf(stored.x, width), percentOf(stored.y, height));
    case 5:
        return SGPoint(stored.x * resolutionScale, stored.y * resolutionScale);
    default:
        // Unlike an unknown size type, this case logs nothing and drops the stored value.
        return SGPoint();
    }
}

SGSize resolveSize(const SGSize& stored, uint32_t sizeType, const SGSize& container,
                   float resolutionScale)
{
    switch (sizeType)
    {
    case 0:
        return stored;
    case 1:
        return SGSize(percentOf(stored.width, container.width),
                      percentOf(stored.height, container.height));
    case 2:
        // The stored pair acts as a margin: 40 x 20 in a 480 x 320 container gives 440 x 300, and
        // a margin larger than the container gives a negative size.
        return SGSize(container.width - stored.width, container.height - stored.height);
    case 3:
        return SGSize(percentOf(stored.width, container.width), stored.height);
    case 4:
        return SGSize(stored.width, percentOf(stored.height, container.height));
    case 5:
        return SGSize(stored.width * resolutionScale, stored.height * resolutionScale);
    default:
        SGLogError("Unknown SGB type.");
        return stored;
    }
}

float resolveScale(float stored, uint32_t scaleType, float resolutionScale)
{
    return scaleType == 1 ? stored * resolutionScale : stored;
}

} // namespace engine2d::extension::sgb
