#include "core/director/SGDisplayLinkDirector.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/log/SGLog.h"
#include "core/platform/SGApplication.h"
#include "core/view/SGEGLViewProtocol.h"

namespace engine2d
{

void SGDisplayLinkDirector::setAnimationInterval(double seconds)
{
    m_animationInterval = seconds;
    if (!m_isInvalid)
    {
        // A new rate is no new start: the next frame steps as it would have.
        const bool isNextStepZero = isNextDeltaTimeZero();
        stopAnimation();
        startAnimation();
        setNextDeltaTimeZero(isNextStepZero);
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
    // The time until the first frame is spent starting (loading, running the start-up
    // scripts), not playing: that frame steps zero.
    setNextDeltaTimeZero(true);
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
        // No frame follows while the animation is stopped: the last one is shown now.
        if (SGEGLViewProtocol* view = getOpenGLView())
        {
            view->presentHeldFrame();
        }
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
