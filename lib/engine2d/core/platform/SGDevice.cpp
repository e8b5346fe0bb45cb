/*
 * Estimates the screen's density from the director's content scale and a base value for phone or
 * pad. The first result is cached, so a later change of scale or platform shows only after
 * purgeCachedDPI.
 */
#include "core/platform/SGDevice.h"

#include "core/director/SGDirector.h"
#include "core/platform/SGApplication.h"

namespace engine2d
{

namespace
{
constexpr float kPhoneDPI = 163.0f;
constexpr float kPadDPI = 132.0f;

int cachedDPI = -1;
} // namespace

int SGDevice::getDPI()
{
    if (cachedDPI >= 0)
    {
        return cachedDPI;
    }
    SGDirector* director = SGDirector::currentDirector();
    const float scale = director != nullptr ? director->getContentScaleFactor() : 1.0f;
    SGApplication* application = SGApplication::sharedApplication();
    const bool isPad = application != nullptr && application->getTargetPlatform() == kTargetIpad;
    // The cast drops any fraction: scale 2 gives 326 on a phone, 264 on a pad.
    cachedDPI = static_cast<int>(scale * (isPad ? kPadDPI : kPhoneDPI));
    return cachedDPI;
}

void SGDevice::purgeCachedDPI()
{
    cachedDPI = -1;
}

} // namespace engine2d
