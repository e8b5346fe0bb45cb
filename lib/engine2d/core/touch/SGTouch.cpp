/*
 * Keeps one finger's start, previous and current points in view coordinates. The GL-side getters
 * convert on each call, so nothing converted is stored.
 */
#include "core/touch/SGTouch.h"

#include "core/director_services/DirectorServices.h"

namespace engine2d
{

namespace
{
SGPoint toGL(const SGPoint& viewPoint)
{
    DirectorServices* director = DirectorServices::current();
    if (director == nullptr)
    {
        // Without a director the point keeps its top-left origin.
        return viewPoint;
    }
    return director->convertToGL(viewPoint);
}
} // namespace

int SGTouch::getID() const
{
    return m_id;
}

void SGTouch::setTouchInfo(int id, float x, float y)
{
    m_id = id;
    // The old point is saved before it is overwritten. Calls with (10, 20) and then (13, 24) leave
    // start and previous at (10, 20) and current at (13, 24).
    m_previousPoint = m_point;
    m_point = SGPoint(x, y);
    if (!m_isStartPointCaptured)
    {
        m_startPoint = m_point;
        m_isStartPointCaptured = true;
    }
}

SGPoint SGTouch::getLocationInView() const
{
    return m_point;
}

SGPoint SGTouch::getPreviousLocationInView() const
{
    return m_previousPoint;
}

SGPoint SGTouch::getStartLocationInView() const
{
    return m_startPoint;
}

SGPoint SGTouch::getLocation() const
{
    return toGL(m_point);
}

SGPoint SGTouch::getPreviousLocation() const
{
    return toGL(m_previousPoint);
}

SGPoint SGTouch::getStartLocation() const
{
    return toGL(m_startPoint);
}

SGPoint SGTouch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

} // namespace engine2d
