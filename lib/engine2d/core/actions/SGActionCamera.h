#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// The base of actions that move the camera of their target node. It keeps the camera's centre,
// eye and up vectors at start, which stay 0: the orbit camera orbits around the origin.
class SGActionCamera : public SGActionInterval
{
protected:
    float m_centerXOrig = 0.0f;
    float m_centerYOrig = 0.0f;
    float m_centerZOrig = 0.0f;
    float m_eyeXOrig = 0.0f;
    float m_eyeYOrig = 0.0f;
    float m_eyeZOrig = 0.0f;
    float m_upXOrig = 0.0f;
    float m_upYOrig = 0.0f;
    float m_upZOrig = 0.0f;
};

} // namespace engine2d
