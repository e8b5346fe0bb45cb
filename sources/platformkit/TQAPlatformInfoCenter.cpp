/*
 * Makes the one shared settings object on first use; reset overwrites it in place, so references
 * stay usable.
 */
#include "platformkit/TQAPlatformInfoCenter.h"

namespace platformkit
{

TQAPlatformInfoCenter& TQAPlatformInfoCenter::sharedInstance()
{
    static TQAPlatformInfoCenter center;
    return center;
}

void TQAPlatformInfoCenter::reset()
{
    *this = TQAPlatformInfoCenter();
}

} // namespace platformkit
