/*
 * Runs the director's frames from a pacer and keeps the shared caller registered as the
 * application's main-loop caller. startMainLoop starts the pacer, whose callback enters doCaller
 * for a frame. The clock is bound when the caller is created, so setClock must come before the
 * first sharedDirectorCaller call to have an effect on it.
 */
#include "core/platform/linux/SGDirectorCaller.h"

#include "core/director_services/DirectorServices.h"
#include "core/platform/SGApplication.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/platform/linux/SteadyFrameClock.h"

namespace engine2d
{

namespace
{
SGDirectorCaller* sharedCaller = nullptr;
FrameClock* installedClock = nullptr;

FrameClock& steadyClock()
{
    // Built on first use and kept until the process exits, because callers hold their clock by
    // reference.
    static SteadyFrameClock clock;
    return clock;
}
} // namespace

SGDirectorCaller* SGDirectorCaller::sharedDirectorCaller()
{
    if (sharedCaller == nullptr)
    {
        sharedCaller =
            new SGDirectorCaller(installedClock != nullptr ? *installedClock : steadyClock());
        SGApplication::setMainLoopCaller(sharedCaller);
    }
    return sharedCaller;
}

SGDirectorCaller* SGDirectorCaller::currentDirectorCaller()
{
    return sharedCaller;
}

void SGDirectorCaller::destroy()
{
    // The destructor clears the shared pointer, so a second call deletes null and does nothing.
    delete sharedCaller;
}

void SGDirectorCaller::setClock(FrameClock* clock)
{
    installedClock = clock;
}

SGDirectorCaller::SGDirectorCaller(FrameClock& clock) : m_clock(clock), m_pacer(clock)
{
    m_pacer.setCallback([this] { doCaller(); });
}

SGDirectorCaller::~SGDirectorCaller()
{
    m_pacer.stop();
    // Both registrations are compared with this first, so that another caller registered meanwhile
    // is left in place.
    if (sharedCaller == this)
    {
        sharedCaller = nullptr;
    }
    if (SGApplication::getMainLoopCaller() == this)
    {
        SGApplication::setMainLoopCaller(nullptr);
    }
}

void SGDirectorCaller::startMainLoop()
{
    m_pacer.start();
}

void SGDirectorCaller::setAnimationInterval(double seconds)
{
    m_pacer.setAnimationInterval(seconds);
}

void SGDirectorCaller::doCaller()
{
    if (SGEGLView* view = SGEGLView::sharedOpenGLView())
    {
        view->makeCurrent();
    }
    if (DirectorServices* director = DirectorServices::current())
    {
        director->frameTick();
    }
}

int SGDirectorCaller::getInterval() const
{
    return m_pacer.getInterval();
}

void SGDirectorCaller::setInterval(int refreshes)
{
    m_pacer.setInterval(refreshes);
}

FramePacer& SGDirectorCaller::getPacer()
{
    return m_pacer;
}

FrameClock& SGDirectorCaller::getClock()
{
    return m_clock;
}

} // namespace engine2d
