#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

namespace engine2d
{

// One finger on the screen: its slot id and its start, current and previous points in view
// coordinates (design points, origin at the top left). The GL view creates and updates it;
// the GL-coordinate getters convert through the director.
class SGTouch : public SGObject
{
public:
    SGTouch() = default;

    // The slot id.
    int getID() const;

    // id := id; previous := current; current := (x, y); the first call also sets the start.
    void setTouchInfo(int id, float x, float y);

    SGPoint getLocationInView() const;
    SGPoint getPreviousLocationInView() const;
    SGPoint getStartLocationInView() const;

    // The same points in GL coordinates (origin at the bottom left), through the director's
    // convertToGL; the view points unchanged when there is no director view to convert with.
    SGPoint getLocation() const;
    SGPoint getPreviousLocation() const;
    SGPoint getStartLocation() const;
    // Current minus previous location, in GL coordinates.
    SGPoint getDelta() const;

private:
    int m_id = 0;
    bool m_isStartPointCaptured = false;
    SGPoint m_startPoint;
    SGPoint m_point;
    SGPoint m_previousPoint;
};

} // namespace engine2d
