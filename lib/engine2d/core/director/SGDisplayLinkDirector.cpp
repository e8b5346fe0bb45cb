#include "core/director/SGDisplayLinkDirector.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/log/SGLog.h"
#include "core/platform/SGApplication.h"

namespace engine2d
{

void SGDisplayLinkDirector::setAnimationInterval(double seconds)
{
    m_animationInterval = seconds;
    if (!m_isInvalid)
    {
        stopAnimation();
        startAnimation();
    }
}

void SGDisplayLinkDirector::stopAnimation()
{
    m_isInvalid = true;
}

void SGDisplayLinkDirector::startAnimation()
{
    sg_timeval now = {0, 0};
    if (readClock(now))
    {
        m_lastUpdate = now;
    }
    else
    {
        SGLogWarning("director: the clock cannot be read at the start of the animation");
    }
    m_isInvalid = false;
    if (SGApplication* application = SGApplication::sharedApplication())
    {
        application->setAnimationInterval(m_animationInterval);
    }
}

void SGDisplayLinkDirector::frameTick()
{
    if (m_isEndRequested)
    {
        m_isEndRequested = false;
        // The director is gone when shutdown returns.
        shutdown();
        return;
    }
    if (m_isInvalid)
    {
        return;
    }
    renderFrame();
    SGAutoreleasePoolManager::sharedManager()->pop();
}

bool SGDisplayLinkDirector::isInvalid() const
{
    return m_isInvalid;
}

} // namespace engine2d
