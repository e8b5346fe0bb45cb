/*
 * Computes the dots per inch once from the content scale and the device kind, then answers from a
 * cached value until purgeCachedDPI.
 */
#include "core/device/SGDevice.h"

#include "core/platform/SGApplication.h"
#include "core/renderer/RenderServices.h"

namespace engine2d
{

namespace
{
constexpr float kPhoneDPI = 163.0f;
constexpr float kPadDPI = 132.0f;

// Negative means not computed yet.
int cachedDPI = -1;
} // namespace

int SGDevice::getDPI()
{
    if (cachedDPI >= 0)
    {
        return cachedDPI;
    }
    // The director's scale once it runs, else 1.
    const float scale = RenderServices::current()->getContentScaleFactor();
    SGApplication* application = SGApplication::sharedApplication();
    const bool isPad = application != nullptr && application->getTargetPlatform() == kTargetIpad;
    // The cast drops the fraction: scale 2 on a pad gives 264, scale 1.5 on a phone 244.5 and so
    // 244. A later scale change does not show until the cache is purged.
    cachedDPI = static_cast<int>(scale * (isPad ? kPadDPI : kPhoneDPI));
    return cachedDPI;
}

void SGDevice::purgeCachedDPI()
{
    cachedDPI = -1;
}

} // namespace engine2d
